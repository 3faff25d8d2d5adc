// Creation of the owner account by the first-start assistant, with the organisation profile and
// the "INITIALISATION" journal entry, stored together or not at all.
import { nouvelUuid, type ProfilStructure, type Store } from "../../data";
import { structureDepuisAssistant, verifierCompteProprietaire } from "../assistant/creation";
import type { ProgressionAssistant } from "../assistant/progression";
import { lireComptes, type Compte } from "../comptes/compte";
import { hacherSecret, nouveauSel } from "../comptes/hachage";

export type Hacheur = (secret: string, selHex: string) => Promise<string>;

export type ResultatCreation = { ok: true; compte: Compte; structure: ProfilStructure } | { ok: false; message: string };

export const MESSAGE_PROPRIETAIRE_EXISTANT = "Un compte Propriétaire existe déjà sur cet appareil : déverrouillez-le avec son code PIN.";

export async function creerProprietaire(
  store: Store,
  champs: ProgressionAssistant,
  pin: string,
  options: { hacher?: Hacheur; maintenant?: () => Date } = {},
): Promise<ResultatCreation> {
  const refus = verifierCompteProprietaire(champs.identifiant, pin);
  if (refus) return { ok: false, message: refus.message };
  // Another tab may have finished the set-up meanwhile: a second owner would split the device.
  const existants = await store.listerComptes();
  if (!existants.ok) return { ok: false, message: existants.message };
  if (lireComptes(existants.valeur).length > 0) return { ok: false, message: MESSAGE_PROPRIETAIRE_EXISTANT };

  const structure = structureDepuisAssistant(champs);
  const identifiant = champs.identifiant.trim();
  const sel = nouveauSel();
  let empreinte: string;
  try {
    empreinte = await (options.hacher ?? hacherSecret)(pin, sel);
  } catch (erreur) {
    return { ok: false, message: erreur instanceof Error ? erreur.message : String(erreur) };
  }
  const compte: Compte = {
    id: nouvelUuid(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: structure.signataireNom || identifiant,
    role: "proprietaire",
    sel_hex: sel,
    pin_hash_hex: empreinte,
    actif: true,
    cree_le: (options.maintenant ?? (() => new Date()))().toISOString(),
  };
  const creation = await store.creerProprietaire(compte, structure);
  if (!creation.ok) return { ok: false, message: creation.message };
  if (!creation.valeur.cree) return { ok: false, message: MESSAGE_PROPRIETAIRE_EXISTANT };
  return { ok: true, compte, structure: creation.valeur.structure };
}
