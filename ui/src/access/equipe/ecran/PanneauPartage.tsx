// The sharing panel heading the team screen: the server's state and switch, the team document,
// a warning when phones were given another address, the team message and the connected devices.
import { Badge, BoiteMessage, Bouton, Carte, LigneStatut } from "../../../composants";
import type { ObjetJson } from "../../../bridge";
import type { Partage } from "../../../collab/partage";
import { avertissementAdresse } from "../adresseInvitations";
import { AppareilsConnectes } from "./AppareilsConnectes";

export interface ProprietesPanneauPartage {
  partage: Partage;
  occupe: boolean;
  onBasculer: () => void;
  onDeconnecterAppareil: (session: ObjetJson) => void;
  onApercu: () => void;
  onImprimer: () => void;
}

export function PanneauPartage({ partage, occupe, onBasculer, onDeconnecterAppareil, onApercu, onImprimer }: ProprietesPanneauPartage) {
  const { actif, url_base, sessions } = partage.etat.value;
  const avertissement = avertissementAdresse(partage.baseAdresse(), partage.invitations.value);
  return (
    <Carte
      class="keldra-equipe__partage"
      titre="Partage Wi-Fi local multi-appareils"
      sousTitre="Transformez cet appareil maître en serveur Wi-Fi local (zéro cloud). Vos collaborateurs se connectent via leur navigateur ou QR Code sur le même réseau Wi-Fi."
      actions={
        <>
          <Bouton onClick={onApercu}>Aperçu & PDF A4</Bouton>
          <Bouton onClick={onImprimer}>Imprimer</Bouton>
        </>
      }
    >
      <div class="keldra-equipe__serveur">
        <Badge ton={actif ? "vert" : "gris"}>{actif ? `Actif · ${url_base}` : "Serveur Wi-Fi arrêté"}</Badge>
        <Bouton variante={actif ? "danger" : "primaire"} disabled={occupe} onClick={onBasculer}>
          {actif ? "Arrêter le partage Wi-Fi" : "Activer le partage Wi-Fi local"}
        </Bouton>
      </div>
      {avertissement && <LigneStatut ton="erreur">{avertissement}</LigneStatut>}
      <BoiteMessage message={partage.message.value} onFermer={() => partage.definirMessage("")} />
      {actif && <AppareilsConnectes sessions={sessions} onDeconnecter={onDeconnecterAppareil} />}
    </Carte>
  );
}
