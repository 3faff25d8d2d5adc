// A word wider than its cell would widen its column and push the columns after it off the page.
// Such a word starts a line of its own and may break between any two of its letters, as a browser
// breaks a word only where it would overflow; the other words wrap at blanks as usual.
import type { Content } from "pdfmake/interfaces";

/**
 * An upper bound of a character's advance in ems, over the regular and bold faces of the PDF
 * fonts: generous, since a word counted too wide only gains the right to break.
 */
function chasseMax(caractere: string): number {
  if (/[MWmwŒœÆæ@%]/u.test(caractere)) return 1;
  if (/[\p{Ll}\d]/u.test(caractere)) return 0.62;
  if (/[\p{Lu}\p{P}\p{S}]/u.test(caractere)) return 0.8;
  return 1;
}

export function largeurMaxMot(mot: string, taille: number): number {
  let ems = 0;
  for (const caractere of mot) ems += chasseMax(caractere);
  return ems * taille;
}

type Morceau = string | { text: string; wordBreak: "break-all" };

/** The text unchanged when every word fits `largeur` points, else in pieces where the long words may break. */
export function texteCoupable(texte: string, largeur: number, taille: number): Content {
  if (texte.length * taille <= largeur) return texte;
  const parties = texte.split(/(\s+)/);
  const longs = parties.map((partie) => partie.trim() !== "" && largeurMaxMot(partie, taille) > largeur);
  if (!longs.includes(true)) return texte;
  const morceaux: Morceau[] = [];
  parties.forEach((partie, i) => {
    if (partie === "") return;
    if (longs[i]) {
      morceaux.push({ text: partie, wordBreak: "break-all" });
      return;
    }
    const texteDeLaPartie = longs[i + 1] && partie.trim() === "" ? "\n" : partie;
    const precedent = morceaux.at(-1);
    if (typeof precedent === "string") morceaux[morceaux.length - 1] = precedent + texteDeLaPartie;
    else morceaux.push(texteDeLaPartie);
  });
  return morceaux;
}
