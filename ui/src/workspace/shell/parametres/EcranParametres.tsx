// The settings screen: its message box, the tab row and the five tabs. A tab button shows that
// tab alone; pressing it again, or "Tout afficher", shows them all.
import { useState } from "preact/hooks";
import type { ComponentType } from "preact";
import { BoiteMessage } from "../../../composants";
import { useApplication } from "../contexte";
import { ECRANS } from "../navigation/ecrans";
import { CarteSauvegardeAutomatique } from "./CarteSauvegardeAutomatique";
import { CarteSynchronisation } from "./CarteSynchronisation";
import { OngletAffichage } from "./OngletAffichage";
import { OngletIdentite } from "./OngletIdentite";
import { OngletOrientation } from "./OngletOrientation";
import { OngletVisuels } from "./OngletVisuels";
import { OngletTarifs } from "../../relances/OngletTarifs";
import "./parametres.css";

const ONGLETS: readonly { id: string; libelle: string; Contenu: ComponentType }[] = [
  { id: "identite", libelle: "Identité", Contenu: OngletIdentite },
  { id: "visuels", libelle: "Visuels A4", Contenu: OngletVisuels },
  { id: "orientation", libelle: "Orientation", Contenu: OngletOrientation },
  { id: "affichage", libelle: "Affichage", Contenu: OngletAffichage },
  { id: "tarifs", libelle: "Tarifs", Contenu: OngletTarifs },
];

/** The screen is remounted at each arrival, so it opens on every tab. */
export function EcranParametres() {
  const application = useApplication();
  const [seul, setSeul] = useState<string | null>(null);
  const visibles = ONGLETS.filter((o) => seul === null || o.id === seul);
  return (
    <section class="keldra-ecran keldra-parametres">
      <h1 class="keldra-ecran__titre">{ECRANS.parametres.titreDefaut}</h1>
      <BoiteMessage message={application.messageParametres.value} onFermer={() => application.definirMessageParametres("")} />
      <div class="keldra-onglets" role="tablist" aria-label="Rubriques des paramètres">
        {ONGLETS.map(({ id, libelle }) => {
          const actif = seul === null || seul === id;
          return (
            <button
              key={id}
              type="button"
              role="tab"
              id={`keldra-onglet-${id}`}
              aria-selected={actif}
              aria-controls={`keldra-panneau-${id}`}
              class={actif ? "keldra-onglet keldra-onglet--actif" : "keldra-onglet"}
              onClick={() => setSeul(seul === id ? null : id)}
            >
              {libelle}
            </button>
          );
        })}
        <button type="button" class="keldra-onglet keldra-onglet--tout" onClick={() => setSeul(null)}>
          Tout afficher
        </button>
      </div>
      {visibles.map(({ id, Contenu }) => (
        <div key={id} role="tabpanel" id={`keldra-panneau-${id}`} aria-labelledby={`keldra-onglet-${id}`} class="keldra-parametres__panneau">
          <Contenu />
        </div>
      ))}
      <CarteSynchronisation />
      <CarteSauvegardeAutomatique />
    </section>
  );
}
