// The paper payment receipts are printed on, in the settings beside the A4 orientations.
import { useState } from "preact/hooks";
import { Bouton } from "../../../composants";
import { choisirFormatRecu, FORMAT_RECU_DEFAUT, LIBELLE_FORMAT_RECU, lireFormatRecu, type FormatRecu } from "../../../documents";
import { useApplication } from "../contexte";

const CHOIX: readonly [FormatRecu, string][] = [
  ["A5", "A5"],
  ["80mm", "Ticket 80 mm"],
];

export function ChoixPapierRecu() {
  const application = useApplication();
  const [format, setFormat] = useState(() => lireFormatRecu(application.preferences));

  function choisir(choisi: FormatRecu) {
    setFormat(choisirFormatRecu(choisi, application.preferences));
    application.definirMessageParametres(`Papier des reçus de paiement enregistré : ${LIBELLE_FORMAT_RECU[choisi]}.`);
  }

  return (
    <div class="keldra-orientations__ligne">
      <span class="keldra-orientations__libelle">Reçus de paiement</span>
      <div class="keldra-orientation" role="radiogroup" aria-label="Papier des reçus de paiement">
        <span class="keldra-orientation__texte">Papier :</span>
        {CHOIX.map(([valeur, libelle]) => (
          <Bouton
            key={valeur}
            taille="petite"
            role="radio"
            aria-checked={format === valeur}
            variante={format === valeur ? "primaire" : "secondaire"}
            onClick={() => choisir(valeur)}
          >
            {libelle}
          </Bouton>
        ))}
        <span class="keldra-orientation__conseil">(Recommandé : {LIBELLE_FORMAT_RECU[FORMAT_RECU_DEFAUT]})</span>
      </div>
    </div>
  );
}
