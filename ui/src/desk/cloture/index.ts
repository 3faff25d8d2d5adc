// The daily cash close: pure rules, the closing's storage, its screen and the guard of closed days.

export { dateesDu } from "./bilan";
export { entreeJournalCloture } from "./cloture";
export { donneesCloturesCollaborateur, donneesCloturesLocales, peutCloturerCaisse, type DonneesCloture } from "./donnees";
export { useGardeCloture } from "./useGardeCloture";
export { VueCloture } from "./VueCloture";
