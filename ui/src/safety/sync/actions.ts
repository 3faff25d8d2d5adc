// The packet buttons' operations. Who may use them is decided when they run: the card may
// have been drawn for another account before a lock and a new unlock.
import { libelleRole, type Compte, type Droits } from "../../access";
import { enregistrerFichier, plateforme, texteEnBase64, type ResultatEnregistrement } from "../../bridge";
import type { Resultat, Store } from "../../data";
import { IDENTITE } from "../../identite";
import { importerPaquet, messageExport, preparerPaquet, type BilanImport, type Confirmation } from "./echange";
import { TYPE_MIME_PAQUET } from "./paquet";

export interface ContexteSync {
  store: Resultat<Store>;
  compte: Compte | null;
  droits: Droits;
}

export const MESSAGE_SANS_COMPTE_SYNC =
  "Aucun compte n'est déverrouillé : saisissez votre code PIN avant d'échanger des paquets de synchronisation.";

export const refusSync = (role: string): string => `Le rôle ${libelleRole(role)} ne permet pas d'échanger des paquets de synchronisation.`;

/** The store and the acting account, when the account may exchange packets (the owner's right). */
function autoriser(contexte: ContexteSync): Resultat<{ store: Store; utilisateur: string }> {
  const { store, compte, droits } = contexte;
  if (!store.ok) return store;
  if (!compte) return { ok: false, message: MESSAGE_SANS_COMPTE_SYNC };
  if (!droits.peutGererEquipe) return { ok: false, message: refusSync(compte.role) };
  return { ok: true, valeur: { store: store.valeur, utilisateur: compte.identifiant } };
}

export interface DependancesExport {
  enregistrer: (nomFichier: string, typeMime: string, contenuBase64: string, ouvrirApres: boolean) => Promise<ResultatEnregistrement>;
  maintenant: () => Date;
}

const DEPENDANCES_EXPORT: DependancesExport = { enregistrer: enregistrerFichier, maintenant: () => new Date() };

/** Answers the message to show, on success as on failure. */
export async function exporterPaquetSync(contexte: ContexteSync, dependances = DEPENDANCES_EXPORT): Promise<Resultat<string>> {
  const autorise = autoriser(contexte);
  if (!autorise.ok) return autorise;
  const appareil = `${IDENTITE.nom} ${IDENTITE.version} (${plateforme()})`;
  const paquet = await preparerPaquet(autorise.valeur.store, appareil, dependances.maintenant());
  if (!paquet.ok) return paquet;
  const { nomFichier, texte, suppressions } = paquet.valeur;
  const fichier = await dependances.enregistrer(nomFichier, TYPE_MIME_PAQUET, texteEnBase64(texte), false);
  return fichier.ok ? { ok: true, valeur: messageExport(suppressions, fichier.message) } : { ok: false, message: fichier.message };
}

/** `confirmer` asks the user before a packet from another organisation is imported. */
export async function importerPaquetSync(contexte: ContexteSync, texte: string, confirmer?: Confirmation): Promise<Resultat<BilanImport>> {
  const autorise = autoriser(contexte);
  if (!autorise.ok) return autorise;
  return importerPaquet(autorise.valeur.store, texte, autorise.valeur.utilisateur, confirmer);
}
