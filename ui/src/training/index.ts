// The training and help domain's surface: the three screens the shell shows, and the pure pieces
// other parts may reuse.
export { EcranAPropos, type ProprietesEcranAPropos } from "./apropos/EcranAPropos";
export { EcranAide, type ProprietesEcranAide } from "./aide/EcranAide";
export { EcranFormation, type ProprietesEcranFormation } from "./formation/EcranFormation";
export { VisualiseurCertificat, type ProprietesVisualiseurCertificat } from "./certificat/VisualiseurCertificat";
export { demandeCertificat, demandeDiplome, type DemandeCertificat } from "./certificat/demande";
export { questionsModule, SEUIL_REUSSITE, type QuestionEvaluation } from "./questions";
export { diplomeAcquis, resultatApresTentative, suiviApprenant, type ResultatFormation, type SuiviApprenant } from "./resultats";
export { ADRESSES_VISUELS } from "./adresses";
export { VISUELS_EDITEUR } from "./visuels";
export { DEVISE_EDITEUR, NOM_MANAGER, NUMERO_SUPPORT, PORTAIL_EDITEUR } from "./editeur";
