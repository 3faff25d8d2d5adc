// A collaborator's conflicts: the main device refused a change made on an older version; the
// choice made here goes back to it through the Wi-Fi client.
import { useEffect } from "preact/hooks";
import { EVENEMENTS_RETOUR } from "../../../composants";
import { DialogueConflit, fileConflits, type ChoixConflit, type Conflit } from "../../../safety/conflits";
import { useApplication } from "../contexte";

export function ConflitsWifi() {
  const { client } = useApplication();

  // The back action, while conflicts wait, puts them all off; the screen under the dialog
  // (a record form, say) is not closed by the same gesture.
  useEffect(() => {
    const reporter = (evenement: Event) => {
      if (fileConflits.conflits.value.length === 0) return;
      evenement.preventDefault();
      evenement.stopImmediatePropagation();
      fileConflits.vider();
    };
    window.addEventListener(EVENEMENTS_RETOUR.module, reporter, true);
    return () => window.removeEventListener(EVENEMENTS_RETOUR.module, reporter, true);
  }, []);

  const resoudre = async (conflit: Conflit, choix: ChoixConflit) => conflit.source === "wifi" && client.resoudreConflit(conflit, choix);
  return <DialogueConflit file={fileConflits} resoudre={resoudre} />;
}
