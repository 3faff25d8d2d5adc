// The collaborator client: what a browser served by the main device's Wi-Fi server runs.
export { CLE_JETON, type AppelsServeur, type Recuperer } from "./appels";
export { creerClient, type ClientCollaborateur, type DependancesClient } from "./client";
export { CHEMIN_REJOINDRE, type InfoCollaborateur, type Page } from "./detection";
export { type MutationEnFile, type Tables } from "./fileHorsLigne";
export { CLE_FILES, type FileEnSouffrance } from "./filesParCompte";
export { MESSAGES as MESSAGES_CLIENT } from "./messages";
export { type DemandeMutation, type ResultatMutation } from "./mutation";
export { INACTIVITE_MAX_MS, PERIODE_SYNCHRONISATION_MS, PERIODE_VEILLE_MS, type EnvironnementPage } from "./veille";
