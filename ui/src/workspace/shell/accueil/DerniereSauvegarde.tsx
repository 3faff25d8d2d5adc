// The dashboard's line about the automatic backups, for the owner of the main device once they are
// activated: when the last one was made, or an orange warning with the reason.
import { ligneSauvegarde } from "../../../safety/sauvegarde-auto";
import { useApplication } from "../contexte";
import "./derniereSauvegarde.css";

export function DerniereSauvegarde() {
  const application = useApplication();
  const { sauvegardeAuto, acces } = application;
  const reglages = sauvegardeAuto.reglages.value;
  if (application.collaborateur || !acces.droits.value.peutGererParametres || !reglages) return null;
  const { alerte, texte } = ligneSauvegarde(reglages, new Date());
  return (
    <p class={alerte ? "keldra-derniere-sauvegarde keldra-derniere-sauvegarde--alerte" : "keldra-derniere-sauvegarde"} role="status">
      {texte}
      {sauvegardeAuto.enCours.value && <span class="keldra-derniere-sauvegarde__cours"> · sauvegarde en cours…</span>}
    </p>
  );
}
