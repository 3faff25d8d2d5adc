// Automatic encrypted backups: the surface the shell, the settings and the dashboard use.
export { LONGUEUR_PHRASE_AUTO_MIN, refusPhrase } from "./activation";
export { DOSSIER_SAUVEGARDES_AFFICHE } from "./nom";
export { creerCles, type ClesSauvegarde } from "./cles";
export { creerSauvegardeAuto, type DossierSauvegardes, type SauvegardeAuto } from "./execution";
export { ligneSauvegarde, type LigneSauvegarde } from "./ligne";
export { instantDansNomAuto } from "./nom";
export { type ReglagesSauvegardeAuto } from "./reglages";
export { ouvrirSauvegardeQuelconque } from "./restauration";
export { cederParMessage } from "./tranches";
