// The collaborator client: what a browser served by the main device's Wi-Fi server runs.
export { CLE_JETON, type AppelsServeur, type Recuperer } from "./appels";
export {
  creerClient,
  INACTIVITE_MAX_MS,
  PERIODE_SYNCHRONISATION_MS,
  PERIODE_VEILLE_MS,
  type ClientCollaborateur,
  type DemandeMutation,
  type DependancesClient,
  type EnvironnementPage,
  type ResultatMutation,
} from "./client";
export { CHEMIN_REJOINDRE, type InfoCollaborateur, type Page } from "./detection";
export { CLE_FILE, type MutationEnFile, type Tables } from "./fileHorsLigne";
export { MESSAGES as MESSAGES_CLIENT } from "./messages";
