// The tools beside the module title; on phones they sit in a menu opened by "Outils ▾", with the
// list document also one tap away on its own "PDF" button. The menu closes as menus do: a tool
// chosen, Escape, or a tap anywhere else.

import { useEffect, useRef } from "preact/hooks";
import { Bouton } from "../../composants";
import type { ActionEcran } from "./actions";
import { BoutonsActions } from "./BarreActions";

export interface ProprietesOutils {
  outils: readonly ActionEcran[];
  telephone: boolean;
  ouvert: boolean;
  onOuvrir: (ouvert: boolean) => void;
}

export function Outils({ outils, telephone, ouvert, onOuvrir }: ProprietesOutils) {
  const cadre = useRef<HTMLDivElement>(null);
  const menuOuvert = telephone && ouvert;

  useEffect(() => {
    if (!menuOuvert) return;
    const fermerDehors = (e: Event) => {
      if (!(e.target instanceof Node) || !cadre.current?.contains(e.target)) onOuvrir(false);
    };
    const fermerEchap = (e: KeyboardEvent) => {
      if (e.key !== "Escape") return;
      e.preventDefault();
      onOuvrir(false);
      cadre.current?.querySelector<HTMLElement>("[aria-expanded]")?.focus();
    };
    document.addEventListener("pointerdown", fermerDehors, true);
    document.addEventListener("keydown", fermerEchap);
    return () => {
      document.removeEventListener("pointerdown", fermerDehors, true);
      document.removeEventListener("keydown", fermerEchap);
    };
  }, [menuOuvert, onOuvrir]);

  if (outils.length === 0) return null;
  if (!telephone) {
    return (
      <div class="keldra-module-outils">
        <BoutonsActions actions={outils} taille="petite" />
      </div>
    );
  }
  const fermerPuis = (action: ActionEcran): ActionEcran => ({
    ...action,
    executer: () => {
      onOuvrir(false);
      action.executer();
    },
  });
  const documentListe = outils.find((outil) => outil.id === "pdf-liste");
  return (
    <div class="keldra-module-outils" ref={cadre}>
      {documentListe && (
        <Bouton taille="petite" disabled={documentListe.desactivee} onClick={fermerPuis(documentListe).executer}>
          PDF
        </Bouton>
      )}
      <Bouton taille="petite" aria-expanded={ouvert} onClick={() => onOuvrir(!ouvert)}>
        {ouvert ? "Outils ▴" : "Outils ▾"}
      </Bouton>
      {ouvert && (
        <div class="keldra-module-outils__menu">
          <BoutonsActions actions={outils.map(fermerPuis)} taille="petite" />
        </div>
      )}
    </div>
  );
}
