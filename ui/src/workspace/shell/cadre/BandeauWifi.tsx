// A collaborator's connection banner: online or not, who is signed in, what waits to be sent, and
// what other accounts left on this phone unsent.
import { libelleRole } from "../../../access";
import { Bouton } from "../../../composants";
import { useApplication } from "../contexte";
import { texteBandeauWifi } from "./texteBandeauWifi";

export function BandeauWifi() {
  const application = useApplication();
  const { client } = application;
  const compte = client.compte.value;
  if (!compte) return null;
  const enLigne = client.enLigne.value;
  const texte = texteBandeauWifi({ enLigne, enAttente: client.file.value.length, autres: client.autres.value, adresse: globalThis.location?.host ?? "" });
  return (
    <div class={`keldra-bandeau keldra-bandeau--wifi${enLigne ? "" : " keldra-bandeau--hors-ligne"}`} role="status">
      <span>
        {texte.connexion} · {compte.nom_complet} ({libelleRole(compte.role)})
        {texte.attente && <span class="keldra-bandeau__attente">{texte.attente}</span>}
        {texte.autres.map((ligne) => (
          <span key={ligne} class="keldra-bandeau__attente">
            {ligne}
          </span>
        ))}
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
