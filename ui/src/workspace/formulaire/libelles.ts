// The form's own touch on the catalogue's labels: the star of a required field.

/** The label followed by the required star. */
export function libelleAvecEtoile(libelle: string, obligatoire: boolean): string {
  return obligatoire ? `${libelle} *` : libelle;
}
