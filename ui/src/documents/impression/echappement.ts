// Everything placed in the print page is text from records or settings: it is escaped.

const ENTITES: Readonly<Record<string, string>> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" };

export function echapperHtml(texte: unknown): string {
  const chaine = texte === undefined || texte === null ? "" : String(texte);
  return chaine.replace(/[&<>"]/g, (caractere) => ENTITES[caractere] ?? caractere);
}
