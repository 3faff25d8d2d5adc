// What the viewer's sheet draws for a certificate in place of its header, body and signature.
import type { BlocCertificat } from "../../documents";
import { DEVISE_EDITEUR, MARQUE_EDITEUR, NOM_MANAGER, NUMERO_SUPPORT, TITRE_SIGNATAIRE, VILLE_DELIVRANCE } from "../editeur";
import { ADRESSES_VISUELS } from "../adresses";
import { PIED_CERTIFICAT, texteFeuille, type DemandeCertificat } from "./demande";
import "./certificat.css";

export function blocFeuille(demande: DemandeCertificat): BlocCertificat {
  return {
    entete: (
      <header class="kc-entete">
        <div>
          <div class="kc-marque">{MARQUE_EDITEUR}</div>
          <div class="kc-devise">{DEVISE_EDITEUR}</div>
          <div class="kc-numero">{NUMERO_SUPPORT}</div>
        </div>
        <img class="kc-logo" src={ADRESSES_VISUELS.logo} alt="Logo KELDRA" />
        <div class="kc-droite">
          <div>
            <strong>Réf. :</strong> {demande.reference}
          </div>
          <div>Réussite : {demande.dateReussite}</div>
          <div>Délivré le : {demande.dateDelivrance}</div>
        </div>
      </header>
    ),
    corps: (
      <div class="kc-corps">
        <div class="kc-decerne">Décerné à</div>
        <div class="kc-apprenant">{demande.apprenant}</div>
        <p class="kc-texte">{texteFeuille(demande)}</p>
      </div>
    ),
    signature: (
      <div class="kc-signature">
        <div class="kc-fait">
          Fait à {VILLE_DELIVRANCE}, le {demande.dateDelivrance}
        </div>
        <div class="kc-pour">POUR {MARQUE_EDITEUR}</div>
        <div class="kc-role">{TITRE_SIGNATAIRE}</div>
        <div class="kc-visuels">
          <img class="kc-sig" src={ADRESSES_VISUELS.signature} alt="Signature" />
          <img class="kc-cachet" src={ADRESSES_VISUELS.cachet} alt="Cachet" />
        </div>
        <div class="kc-filet" />
        <div class="kc-manager">{NOM_MANAGER}</div>
      </div>
    ),
    piedGauche: PIED_CERTIFICAT,
  };
}
