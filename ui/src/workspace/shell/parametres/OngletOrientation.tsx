// The "Orientation" tab: the remembered orientation of each document kind the module screens
// produce, and the return to the recommended ones.
import { useState } from "preact/hooks";
import { Bouton, Carte } from "../../../composants";
import {
  choisirOrientation,
  lireOrientations,
  ORIENTATIONS_DEFAUT,
  reinitialiserOrientations,
  type Orientation,
  type TypeDocument,
} from "../../../documents";
import { nomOrientation, SelecteurOrientation } from "../../module/SelecteurOrientation";
import { useApplication } from "../contexte";
import { ChoixPapierRecu } from "./ChoixPapierRecu";

const TYPES: readonly { type: TypeDocument; libelle: string; message: string }[] = [
  { type: "fiche", libelle: "Fiches individuelles", message: "Orientation des fiches individuelles enregistrée" },
  { type: "liste", libelle: "États récapitulatifs & tableaux", message: "Orientation des états récapitulatifs enregistrée" },
  { type: "vierge", libelle: "Fiches vierges terrain (PDF)", message: "Orientation des fiches vierges enregistrée" },
];

export const MESSAGE_ORIENTATIONS_RETABLIES =
  "Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).";

export function OngletOrientation() {
  const application = useApplication();
  // Read at each opening of the screen, which remounts this tab.
  const [memoire, setMemoire] = useState(() => lireOrientations(application.preferences));

  function choisir(type: TypeDocument, message: string, orientation: Orientation) {
    setMemoire(choisirOrientation(type, orientation, application.preferences));
    application.definirMessageParametres(`${message} : ${nomOrientation(orientation)}.`);
  }

  return (
    <Carte titre="Orientation par défaut des impressions et exports PDF" class="keldra-orientations">
      <p class="keldra-orientations__explication">
        Choisissez l'orientation mémorisée (Portrait ou Paysage) pour vos impressions directes et fichiers PDF. Vous pouvez aussi la
        modifier à tout moment juste avant d'imprimer ou d'exporter.
      </p>
      {TYPES.map(({ type, libelle, message }) => (
        <div key={type} class="keldra-orientations__ligne">
          <span class="keldra-orientations__libelle">{libelle}</span>
          <SelecteurOrientation orientation={memoire[type]} recommandee={ORIENTATIONS_DEFAUT[type]} onChoisir={(o) => choisir(type, message, o)} />
        </div>
      ))}
      <ChoixPapierRecu />
      <div class="keldra-parametres__actions">
        <Bouton
          variante="secondaire"
          icone="rafraichir"
          onClick={() => {
            setMemoire(reinitialiserOrientations(application.preferences));
            application.definirMessageParametres(MESSAGE_ORIENTATIONS_RETABLIES);
          }}
        >
          Rétablir les recommandations (Portrait / Paysage)
        </Bouton>
      </div>
    </Carte>
  );
}
