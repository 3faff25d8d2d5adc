// The unlock marker: which account unlocked the interface in this tab. Kept in the tab's session
// store, so it survives a reload and dies with the tab.
import type { MagasinTexte } from "../../data";

export const CLE_MARQUEUR = "keldra-session-uid";

export const lireMarqueur = (session: MagasinTexte): string => session.lire(CLE_MARQUEUR);
export const ecrireMarqueur = (session: MagasinTexte, compteId: string): void => session.ecrire(CLE_MARQUEUR, compteId);
export const retirerMarqueur = (session: MagasinTexte): void => session.retirer(CLE_MARQUEUR);
