// Direct printing: the print page goes into a hidden frame whose print dialog is opened,
// so the screen behind stays as it is. The frame is sandboxed without scripts: a record's
// text can never run there nor reach the application or the host bridge. "allow-same-origin"
// lets this page call the frame's print(), and "allow-modals" lets the print dialog open.

import type { ContenuDocument, ResultatDocument } from "../types";
import { pageImpression } from "./pageImpression";

export const DELAI_AVANT_IMPRESSION_MS = 180;
export const DUREE_CADRE_APRES_IMPRESSION_MS = 3000;
export const BAC_A_SABLE_CADRE = "allow-modals allow-same-origin";

/** Only the dialog is known to have opened: whether anything reaches a printer is the user's choice there. */
export const MESSAGE_BOITE_IMPRESSION = "Boîte d'impression ouverte.";
export const MESSAGE_FENETRE_IMPRESSION = "Fenêtre d'impression ouverte.";

export interface EnvironnementImpression {
  document: Document;
  /** The main page, printed when the frame cannot be. */
  fenetre: Pick<Window, "print">;
  differer: (action: () => void, delaiMs: number) => void;
}

function environnementNavigateur(): EnvironnementImpression {
  return { document, fenetre: window, differer: (action, delaiMs) => void setTimeout(action, delaiMs) };
}

function imprimerPagePrincipale(environnement: EnvironnementImpression): void {
  try {
    environnement.fenetre.print();
  } catch {
    // Nothing is left to try: the answer already tells the user a dialog was asked for.
  }
}

function creerCadre(document: Document, html: string): HTMLIFrameElement {
  const cadre = document.createElement("iframe");
  cadre.setAttribute("sandbox", BAC_A_SABLE_CADRE);
  cadre.setAttribute("aria-hidden", "true");
  cadre.setAttribute("tabindex", "-1");
  cadre.title = "Impression";
  cadre.style.cssText = "position:fixed;right:0;bottom:0;width:0;height:0;border:0;visibility:hidden";
  cadre.srcdoc = html;
  return cadre;
}

export function imprimerDocument(
  contenu: ContenuDocument,
  environnement: EnvironnementImpression = environnementNavigateur(),
): ResultatDocument {
  return imprimerPage(() => pageImpression(contenu), environnement);
}

/** A print page of its own (a certificate's), escaped by whoever built it. */
export function imprimerPage(
  construire: () => string,
  environnement: EnvironnementImpression = environnementNavigateur(),
): ResultatDocument {
  let cadre: HTMLIFrameElement | undefined;
  try {
    cadre = creerCadre(environnement.document, construire());
    environnement.document.body.appendChild(cadre);
    if (!cadre.contentWindow || !cadre.contentDocument) {
      cadre.remove();
      imprimerPagePrincipale(environnement);
      return { ok: true, message: MESSAGE_FENETRE_IMPRESSION };
    }
    const cadreImprime = cadre;
    environnement.differer(() => {
      try {
        const fenetreCadre = cadreImprime.contentWindow;
        if (!fenetreCadre) throw new Error("cadre fermé");
        fenetreCadre.focus();
        fenetreCadre.print();
      } catch {
        imprimerPagePrincipale(environnement);
      }
      environnement.differer(() => cadreImprime.remove(), DUREE_CADRE_APRES_IMPRESSION_MS);
    }, DELAI_AVANT_IMPRESSION_MS);
    return { ok: true, message: MESSAGE_BOITE_IMPRESSION };
  } catch {
    cadre?.remove();
    imprimerPagePrincipale(environnement);
    return { ok: true, message: MESSAGE_FENETRE_IMPRESSION };
  }
}
