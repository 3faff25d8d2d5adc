// The team screen's account and invitation operations. Who may run them is decided when they run:
// the screen may have been drawn for another account before a lock and a new unlock.
import type { Partage } from "../../../collab/partage";
import { nouvelUuid, type Resultat, type Store } from "../../../data";
import type { Compte } from "../../comptes/compte";
import { libelleRole, type Droits } from "../../comptes/droits";
import { hacherSecret, nouveauSel } from "../../comptes/hachage";
import { ajouterInvitation, creerInvitation, validerCode } from "../invitation";
import { messageCodeValide, messageCreation, messageNouvelleInvitation, messageRevocation, verifierCreation } from "../messages";
import { numeroWhatsApp } from "../numeroWhatsApp";
import { estProprietaire } from "./libelles";

export interface ContexteEquipe {
  store: Resultat<Store>;
  compte: Compte | null;
  droits: Droits;
  /** The account list in memory, against which identifiers are checked. */
  comptes: readonly Compte[];
  partage: Partage;
  rechargerComptes: () => Promise<void>;
  hacher?: (secret: string, selHex: string) => Promise<string>;
}

export interface ChampsCollaborateur {
  nomComplet: string;
  identifiant: string;
  pin: string;
  motDePasse: string;
  telephone: string;
  role: string;
}

export interface Issue {
  ok: boolean;
  message: string;
}

export const MESSAGE_SANS_COMPTE_EQUIPE = "Aucun compte n'est déverrouillé : saisissez votre code PIN avant de gérer l'équipe.";
export const MESSAGE_PROPRIETAIRE_IRREVOCABLE = "Le compte Propriétaire ne peut pas être révoqué.";
export const refusEquipe = (role: string): string => `Le rôle ${libelleRole(role)} ne permet pas de gérer l'équipe.`;

/** The store and the acting identifier, or why this account may not manage the team now. */
export function autoriserEquipe(contexte: Pick<ContexteEquipe, "store" | "compte" | "droits">): Resultat<{ store: Store; utilisateur: string }> {
  const { store, compte, droits } = contexte;
  if (!store.ok) return store;
  if (!compte) return { ok: false, message: MESSAGE_SANS_COMPTE_EQUIPE };
  if (!droits.peutGererEquipe) return { ok: false, message: refusEquipe(compte.role) };
  return { ok: true, valeur: { store: store.valeur, utilisateur: compte.identifiant } };
}

const texteErreur = (erreur: unknown) => (erreur instanceof Error ? erreur.message : String(erreur));

/** The outcome, after the news that sharing was started for it when it was. */
const apresAnnonce = (annonce: string, message: string) => (annonce ? `${annonce} ${message}` : message);

/** A new invitation first in the stored list and on display. */
async function emettreInvitation(contexte: ContexteEquipe, compte: Compte, urlBase: string) {
  const { partage } = contexte;
  const invitation = creerInvitation(compte, urlBase, partage.maintenant());
  const stockee = await partage.enregistrerInvitations(ajouterInvitation(partage.invitations.value, invitation));
  partage.afficherInvitation(invitation);
  return { invitation, stockee };
}

export async function creerCollaborateur(contexte: ContexteEquipe, champs: ChampsCollaborateur): Promise<Issue> {
  const autorise = autoriserEquipe(contexte);
  if (!autorise.ok) return autorise;
  const { store, utilisateur } = autorise.valeur;
  const verification = verifierCreation(champs, contexte.comptes.map((c) => c.identifiant));
  if (!verification.ok) return verification;
  const { identifiant } = verification;
  // Before anything is stored: a refused creation leaves nothing behind.
  const adresse = await contexte.partage.adresseInvitations();
  if (!adresse.ok) return adresse;

  const hacher = contexte.hacher ?? hacherSecret;
  const sel = nouveauSel();
  let hachages: [string, string];
  try {
    hachages = await Promise.all([hacher(champs.pin, sel), hacher(champs.motDePasse, sel)]);
  } catch (erreur) {
    return { ok: false, message: texteErreur(erreur) };
  }
  const compte: Compte = {
    id: nouvelUuid(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: champs.nomComplet.trim(),
    role: champs.role,
    sel_hex: sel,
    pin_hash_hex: hachages[0],
    mot_de_passe_hash_hex: hachages[1],
    actif: true,
    premier_acces: true,
    telephone_whatsapp: numeroWhatsApp(champs.telephone),
    cree_le: new Date(contexte.partage.maintenant()).toISOString(),
  };
  const stocke = await store.enregistrerCompte(compte);
  if (!stocke.ok) return stocke;

  const { invitation, stockee } = await emettreInvitation(contexte, compte, adresse.valeur.urlBase);
  await store.append(utilisateur, "AJOUT_COLLABORATEUR", identifiant, compte.role);
  await contexte.rechargerComptes();
  await contexte.partage.pousser();
  return stockee.ok ? { ok: true, message: apresAnnonce(adresse.valeur.annonce, messageCreation(invitation.code)) } : stockee;
}

export async function inviterCompte(contexte: ContexteEquipe, compte: Compte): Promise<Issue> {
  const autorise = autoriserEquipe(contexte);
  if (!autorise.ok) return autorise;
  const adresse = await contexte.partage.adresseInvitations();
  if (!adresse.ok) return adresse;
  const { invitation, stockee } = await emettreInvitation(contexte, compte, adresse.valeur.urlBase);
  await contexte.partage.pousser();
  const message = messageNouvelleInvitation(compte.nom_complet, invitation.code);
  return stockee.ok ? { ok: true, message: apresAnnonce(adresse.valeur.annonce, message) } : stockee;
}

export async function validerCodeSaisi(contexte: ContexteEquipe, saisi: string): Promise<Issue> {
  const autorise = autoriserEquipe(contexte);
  if (!autorise.ok) return autorise;
  const { partage } = contexte;
  const validation = validerCode(partage.invitations.value, saisi, partage.maintenant());
  if (!validation.ok) return validation;
  const stockee = await partage.enregistrerInvitations(validation.liste);
  if (!stockee.ok) return stockee;
  const { code, identifiant, nom_complet } = validation.invitation;
  await autorise.valeur.store.append(identifiant, "INVITATION_VALIDEE", code, "15min_ok");
  return { ok: true, message: messageCodeValide(code, nom_complet, identifiant) };
}

/** Revokes an active collaborator or re-activates a revoked one, and tells the server at once. */
export async function basculerCompte(contexte: ContexteEquipe, compte: Compte): Promise<Issue> {
  const autorise = autoriserEquipe(contexte);
  if (!autorise.ok) return autorise;
  const { store, utilisateur } = autorise.valeur;
  // Changed from the stored record: a first access made from a browser since the list was drawn stays.
  const lus = await store.listerComptes();
  if (!lus.ok) return lus;
  const stocke = lus.valeur.find((c) => c.id === compte.id) ?? compte;
  if (stocke.role === "proprietaire" || estProprietaire(compte)) return { ok: false, message: MESSAGE_PROPRIETAIRE_IRREVOCABLE };
  const actif = stocke.actif !== true;
  const ecrit = await store.enregistrerCompte({ ...stocke, actif });
  if (!ecrit.ok) return ecrit;
  await store.append(utilisateur, actif ? "REACTIVATION_COLLAB" : "REVOCATION_COLLAB", stocke.identifiant, String(stocke.role));
  await contexte.rechargerComptes();
  await contexte.partage.pousser();
  await contexte.partage.cycle();
  return { ok: true, message: messageRevocation(stocke.identifiant, actif) };
}
