// The generator and the engine speak English and name their internals; the user reads one French
// line that says what failed and what to do.

const CAUSES: readonly { motif: RegExp; texte: string }[] = [
  {
    motif: /dynamically imported module|module script failed|Loading chunk|Failed to fetch|NetworkError/i,
    texte: "le générateur PDF n'a pas pu être chargé. Fermez l'aperçu puis réessayez.",
  },
  { motif: /\bfont\b|vfs/i, texte: "les polices du document n'ont pas pu être chargées. Fermez l'aperçu puis réessayez." },
  {
    motif: /image|\bPNG\b|\bJPE?G\b|\bSOI\b/i,
    texte: "une image du document n'a pas pu être intégrée. Importez-la de nouveau dans Paramètres, « Visuels A4 ».",
  },
  { motif: /allocation|out of memory|Invalid (?:array|string) length/i, texte: "le document est trop volumineux pour être produit en une fois." },
];

const PAR_DEFAUT = "le document n'a pas pu être mis en page.";

export function messageErreurPdf(erreur: unknown): string {
  const texte = erreur instanceof Error ? `${erreur.name} ${erreur.message}` : String(erreur);
  const cause = CAUSES.find(({ motif }) => motif.test(texte));
  return `Erreur export PDF : ${cause?.texte ?? PAR_DEFAUT}`;
}
