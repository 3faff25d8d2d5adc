// Shared UI pieces used by every screen.
import "./composants.css";

export { Badge, type TonStatut } from "./Badge";
export { BoiteMessage, type ProprietesBoiteMessage } from "./BoiteMessage";
export { Bouton, type ProprietesBouton, type VarianteBouton } from "./Bouton";
export { CadreChamp, type ProprietesCadreChamp } from "./CadreChamp";
export { Carte, type ProprietesCarte } from "./Carte";
export { Dialogue, type ProprietesDialogue } from "./Dialogue";
export { Icone, type ProprietesIcone } from "./Icone";
export { LigneStatut, type TonMessage } from "./LigneStatut";
export { cibleElement, reduireElement, reduireSurUneLigne, retablirElement, type CibleReduction, type OptionsReduction } from "./ligneUnique";
export { ATTRIBUT_COUCHE, EVENEMENTS_RETOUR, coucheSurPage, type Couche } from "./couches";
export { copierTexte } from "./pressePapiers";
