// The unsaved-changes guard: shown when a navigation would leave a modified form.
import { Bouton, Dialogue } from "../../../composants";
import { useApplication } from "../contexte";

export function DialogueGarde() {
  const { navigation } = useApplication();
  if (!navigation.gardeOuverte.value) return null;
  return (
    <Dialogue
      titre="Modifications non enregistrées"
      role="alertdialog"
      onEchap={navigation.continuerSaisie}
      actions={
        <>
          <Bouton variante="danger-discret" disabled={navigation.enregistrementEnCours.value} onClick={navigation.quitterSansEnregistrer}>
            Quitter sans enregistrer
          </Bouton>
          <Bouton variante="primaire" onClick={navigation.continuerSaisie}>
            Continuer la saisie
          </Bouton>
        </>
      }
    >
      Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou quitter sans enregistrer ?
    </Dialogue>
  );
}
