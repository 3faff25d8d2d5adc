// A collaborator's connection banner: online or not, who is signed in, what waits to be sent.
import { libelleRole } from "../../../access";
import { Bouton } from "../../../composants";
import { useApplication } from "../contexte";

export function BandeauWifi() {
  const application = useApplication();
  const { client } = application;
  const compte = client.compte.value;
  if (!compte) return null;
  const enAttente = client.file.value.length;
  const enLigne = client.enLigne.value;
  return (
    <div class={`keldra-bandeau keldra-bandeau--wifi${enLigne ? "" : " keldra-bandeau--hors-ligne"}`} role="status">
      <span>
        {enLigne ? "Connecté au Wi-Fi équipe" : "Hors ligne (brouillons locaux actifs)"} · {compte.nom_complet} ({libelleRole(compte.role)})
        {enAttente > 0 && <span class="keldra-bandeau__attente">· {enAttente} opération(s) en attente</span>}
      </span>
      <span class="keldra-bandeau__actions">
        <Bouton variante="secondaire" taille="petite" onClick={() => void client.synchroniser()}>
          Synchroniser
        </Bouton>
        <Bouton variante="secondaire" taille="petite" onClick={application.deconnecterWifi}>
          Déconnexion
        </Bouton>
      </span>
    </div>
  );
}
