// The sharing panel of the main device: what the shell and the team screen use.
export { creerPartage, PERIODE_CYCLE_MS, type DependancesPartage, type Minuterie, type Partage } from "./partage";
export { construireSnapshot, type SnapshotWifi, type SourceSnapshot } from "./snapshot";
export { UTILISATEUR_PAR_DEFAUT } from "./mutationsTirees";
