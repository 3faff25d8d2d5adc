// The invitation just created: its code, link and ready-made message, the ways to hand it over,
// and the QR code of the link.
import { Bouton, Carte } from "../../../composants";
import { imageQr } from "../../qr/imageQr";
import type { Invitation } from "../invitation";

/** Drawn at this size, shown smaller so that it stays sharp on dense screens. */
const TAILLE_QR_PX = 200;
const TAILLE_AFFICHEE_PX = 176;

export interface ProprietesInvitationAffichee {
  invitation: Invitation;
  message: string;
  onCopierLien: () => void;
  onCopierMessage: () => void;
  onWhatsApp: () => void;
}

export function InvitationAffichee({ invitation, message, onCopierLien, onCopierMessage, onWhatsApp }: ProprietesInvitationAffichee) {
  return (
    <Carte class="keldra-equipe__invitation">
      <div class="keldra-equipe__invitation-corps">
        <div class="keldra-equipe__invitation-texte">
          <p>
            Code d'invitation 15 minutes : <strong class="keldra-equipe__code">{invitation.code}</strong>
          </p>
          <p>
            Lien exact : <code class="keldra-equipe__lien">{invitation.lien_local}</code>
          </p>
          <pre class="keldra-equipe__message">{message}</pre>
          <div class="keldra-equipe__actions">
            <Bouton icone="copier" onClick={onCopierLien}>
              Copier le lien
            </Bouton>
            <Bouton icone="copier" onClick={onCopierMessage}>
              Copier l'invitation
            </Bouton>
            <Bouton variante="primaire" onClick={onWhatsApp}>
              Envoyer sur WhatsApp
            </Bouton>
          </div>
        </div>
        <figure class="keldra-equipe__qr">
          <img
            src={imageQr(invitation.lien_local, TAILLE_QR_PX)}
            width={TAILLE_AFFICHEE_PX}
            height={TAILLE_AFFICHEE_PX}
            alt={`QR Code invitation ${invitation.code}`}
          />
          <figcaption>Scanner pour rejoindre</figcaption>
        </figure>
      </div>
    </Carte>
  );
}
