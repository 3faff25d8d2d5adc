// The collaborator devices with an open session, each with its button to end that session.
import type { ObjetJson } from "../../../bridge";
import { Bouton } from "../../../composants";
import { libelleRole } from "../../comptes/droits";
import { texte } from "../../../data";

function heureActivite(valeur: unknown): string {
  return typeof valeur === "number" && Number.isFinite(valeur) ? new Date(valeur).toLocaleTimeString("fr-FR") : "—";
}

export function AppareilsConnectes({ sessions, onDeconnecter }: { sessions: readonly ObjetJson[]; onDeconnecter: (session: ObjetJson) => void }) {
  return (
    <div class="keldra-equipe__appareils">
      <h3 class="keldra-equipe__sous-titre">Appareils secondaires connectés ({sessions.length})</h3>
      {sessions.length === 0 ? (
        <p class="keldra-equipe__vide">
          Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous et partagez-lui son QR Code ou son lien d'invitation (15 min).
        </p>
      ) : (
        <div class="keldra-tableau-defilant">
          <table class="keldra-tableau">
            <thead>
              <tr>
                <th scope="col">Collaborateur</th>
                <th scope="col">Rôle</th>
                <th scope="col">Appareil</th>
                <th scope="col">Dernière activité</th>
                <th scope="col">Action</th>
              </tr>
            </thead>
            <tbody>
              {sessions.map((session, i) => (
                <tr key={texte(session["token"]) || i}>
                  <td data-libelle="Collaborateur">
                    {texte(session["nom_complet"])} ({texte(session["identifiant"])})
                  </td>
                  <td data-libelle="Rôle">{libelleRole(session["role"])}</td>
                  <td data-libelle="Appareil">{texte(session["device_label"])}</td>
                  <td data-libelle="Dernière activité">{heureActivite(session["derniere_activite_ms"])}</td>
                  <td data-libelle="Action">
                    <Bouton variante="danger-discret" taille="petite" onClick={() => onDeconnecter(session)}>
                      Déconnecter cet appareil
                    </Bouton>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </div>
  );
}
