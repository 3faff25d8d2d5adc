// Virtual keyboard watch on phones: while the keyboard is likely open the bottom bar steps aside.

export const CLASSE_CLAVIER = "keldra-kb-open";
const LARGEUR_MAX = 640;
const PART_VISIBLE = 0.78;
const DELAI_SORTIE_MS = 40;

const TYPES_SANS_CLAVIER = new Set(["checkbox", "radio", "range", "file", "button", "submit", "reset", "color", "image"]);

export function champAvecClavier(element: Element | null): boolean {
  if (!element) return false;
  const balise = element.tagName;
  if (balise === "TEXTAREA" || balise === "SELECT") return true;
  if (balise !== "INPUT") return false;
  return !TYPES_SANS_CLAVIER.has(((element as HTMLInputElement).type || "text").toLowerCase());
}

export interface MesuresClavier {
  largeurFenetre: number;
  hauteurFenetre: number;
  /** Height of the visual viewport, when the browser gives one. */
  hauteurVisible?: number;
  elementActif: Element | null;
}

export function clavierOuvert({ largeurFenetre, hauteurFenetre, hauteurVisible, elementActif }: MesuresClavier): boolean {
  if (largeurFenetre >= LARGEUR_MAX) return false;
  if (hauteurVisible !== undefined && hauteurVisible < PART_VISIBLE * hauteurFenetre) return true;
  return champAvecClavier(elementActif);
}

/** Keeps the class on the root up to date; gives the function that stops watching. */
export function surveillerClavier(surChangement: (ouvert: boolean) => void, fenetre: Window = window): () => void {
  const racine = fenetre.document.documentElement;
  let minuterie: number | undefined;
  const evaluer = () => {
    const ouvert = clavierOuvert({
      largeurFenetre: fenetre.innerWidth,
      hauteurFenetre: fenetre.innerHeight,
      hauteurVisible: fenetre.visualViewport?.height,
      elementActif: fenetre.document.activeElement,
    });
    if (racine.classList.contains(CLASSE_CLAVIER) !== ouvert) {
      racine.classList.toggle(CLASSE_CLAVIER, ouvert);
      surChangement(ouvert);
    }
  };
  const apresSortie = () => {
    fenetre.clearTimeout(minuterie);
    minuterie = fenetre.setTimeout(evaluer, DELAI_SORTIE_MS);
  };
  fenetre.visualViewport?.addEventListener("resize", evaluer);
  fenetre.addEventListener("resize", evaluer);
  fenetre.addEventListener("focusin", evaluer);
  fenetre.addEventListener("focusout", apresSortie);
  evaluer();
  return () => {
    fenetre.clearTimeout(minuterie);
    fenetre.visualViewport?.removeEventListener("resize", evaluer);
    fenetre.removeEventListener("resize", evaluer);
    fenetre.removeEventListener("focusin", evaluer);
    fenetre.removeEventListener("focusout", apresSortie);
  };
}
