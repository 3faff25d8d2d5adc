// The about screen: the application's name, version and purpose, and the publisher's card.
import { Bouton, Carte } from "../../composants";
import { IDENTITE } from "../../identite";
import { DEVISE_EDITEUR, MARQUE_EDITEUR, NOM_MANAGER, NUMERO_SUPPORT, PORTAIL_EDITEUR, TITRE_SIGNATAIRE } from "../editeur";
import { ADRESSES_VISUELS } from "../adresses";
import "./apropos.css";

export interface ProprietesEcranAPropos {
  /** Absent on a collaborator device: no updates screen there. */
  onOuvrirMisesAJour?: () => void;
}

export function EcranAPropos({ onOuvrirMisesAJour }: ProprietesEcranAPropos) {
  return (
    <section class="keldra-ecran keldra-apropos">
      <Carte>
        <div class="keldra-apropos__haut">
          <img class="keldra-apropos__application" src="/favicon.svg" alt="" aria-hidden="true" width={58} height={58} />
          <span class="keldra-apropos__plaque">
            <img src={ADRESSES_VISUELS.logo} alt="Logo KELDRA" height={40} />
          </span>
          <div class="keldra-apropos__titres">
            <h1 class="keldra-apropos__titre">{`À propos — ${IDENTITE.nom}`}</h1>
            <p class="keldra-apropos__version">{`Version publique ${IDENTITE.version}`}</p>
          </div>
          {onOuvrirMisesAJour && (
            <Bouton variante="primaire" icone="rafraichir" onClick={onOuvrirMisesAJour}>
              Mises à jour & Nouveautés
            </Bouton>
          )}
        </div>
        <p>{IDENTITE.finalite}</p>
        <p>
          <strong>Version publique :</strong> {IDENTITE.version}
          <br />
          <strong>Assistance officielle KELDRA (WhatsApp) :</strong> {NUMERO_SUPPORT}
          <br />
          <strong>Portail officiel :</strong> {PORTAIL_EDITEUR}
        </p>
        <hr class="keldra-apropos__regle" />
        <div class="keldra-apropos__editeur">
          <div class="keldra-apropos__etiquette">Éditeur officiel</div>
          <div class="keldra-apropos__devise">{DEVISE_EDITEUR}</div>
          <div class="keldra-apropos__centre">
            <div class="keldra-apropos__pour">{`POUR ${MARQUE_EDITEUR}`}</div>
            <div class="keldra-apropos__role">{TITRE_SIGNATAIRE}</div>
            <div class="keldra-apropos__visuels">
              <img class="keldra-apropos__signature" src={ADRESSES_VISUELS.signature} alt="Signature du Manager" />
              <img class="keldra-apropos__cachet" src={ADRESSES_VISUELS.cachet} alt="Cachet KELDRA" />
            </div>
            <div class="keldra-apropos__filet" />
            <div class="keldra-apropos__manager">{NOM_MANAGER}</div>
          </div>
        </div>
      </Carte>
    </section>
  );
}
