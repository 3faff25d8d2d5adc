// Where each field goes on wide screens: rows of fields whose widths add up to 100 %, each
// width derived from what the field holds.

import { estChampMontant, type DefinitionChamp } from "../../data";
import { commencePar, mots, nommeUnDe } from "./motsCles";

export type Profil = "pleine" | "compact" | "modere" | "genereux" | "etendu";

export interface ProfilChamp {
  profil: Profil;
  poids: number;
}

export interface CelluleLarge {
  cle: string;
  /** Whole percentage of the row. */
  largeur: number;
}

const NOTES = ["observation", "observations", "commentaire", "commentaires", "comment", "comments", "remarque", "remarques", "note", "notes"];
const COMPTES = ["nb", "nombre", "quantite", "qte", "effectif", "compteur"];
const DUREES = ["duree", "minutes", "heures", "jours", "semaines", "secondes"];
const TAUX = ["taux", "pct", "pourcent", "pourcentage"];
const AGES = ["age"];
const DISTANCES = ["km", "kilometre", "kilometres", "kilometrage", "distance", "metre", "metres"];
const ANNEES = ["annee", "annees", "an", "ans"];
const PREFIXES_CODE = ["code", "ref", "num", "matricule"];
const LIEUX = ["lieu", "lieux", "adresse", "localisation", "emplacement", "domicile", "quartier", "residence", "site"];
const CATEGORIES = ["categorie", "rubrique", "famille", "classe", "intitule", "titre", "chapitre", "poste"];
const NOMS = ["nom", "noms", "name"];
const NOMS_COMPLETS = ["client", "clients", "complet", "prenom", "prenoms", "full"];
const DONNEES_COURTES = [
  "ville", "commune", "zone", "telephone", "tel", "whatsapp", "phone", "mobile", "portable", "creneau", "horaire",
  "heure", "code", "postal", "plaque", "immatriculation", "matricule", "pays",
];

const POIDS: Record<Profil, number> = { pleine: 100, compact: 10, modere: 20, genereux: 30, etendu: 40 };
const LARGEUR_MIN = 10;
const CHAMPS_PAR_LIGNE = 4;
const POIDS_LIGNE = 100;
const POIDS_REMONTEE_MAX = 115;

function profil(nom: Profil): ProfilChamp {
  return { profil: nom, poids: POIDS[nom] };
}

/** The room a field needs, from its kind, its key and its label. */
export function profilChamp(champ: DefinitionChamp): ProfilChamp {
  const cle = mots(champ.cle);
  if (champ.type === "textarea" || nommeUnDe(cle, NOTES)) return profil("pleine");
  const entierSansArgent =
    champ.type === "entier" &&
    !estChampMontant({ cle: champ.cle, type: "entier" }) &&
    !nommeUnDe(cle, DISTANCES) &&
    !nommeUnDe(cle, ANNEES);
  if (nommeUnDe(cle, [...COMPTES, ...DUREES, ...TAUX, ...AGES]) || entierSansArgent) return profil("compact");
  if (["date", "montant", "calcule", "statut"].includes(champ.type)) return profil("modere");
  if (commencePar(cle, PREFIXES_CODE)) return profil("modere");
  if (champ.type === "select") {
    const optionLongue = (champ.options ?? []).some((option) => option.length > 24);
    return optionLongue || nommeUnDe(cle, [...LIEUX, ...CATEGORIES]) ? profil("genereux") : profil("modere");
  }
  if (nommeUnDe(cle, NOMS) && nommeUnDe(cle, NOMS_COMPLETS)) return profil("etendu");
  if (nommeUnDe(cle, LIEUX) || nommeUnDe(mots(champ.libelle), LIEUX)) return profil("genereux");
  if (nommeUnDe(cle, DONNEES_COURTES)) return profil("modere");
  if (champ.court) return profil("modere");
  return profil("genereux");
}

interface Place {
  cle: string;
  poids: number;
  pleine: boolean;
}

const total = (ligne: readonly Place[]): number => ligne.reduce((somme, place) => somme + place.poids, 0);

function remplirLignes(champs: readonly DefinitionChamp[]): Place[][] {
  const lignes: Place[][] = [];
  let courante: Place[] = [];
  for (const champ of champs) {
    const { profil: nom, poids } = profilChamp(champ);
    const place = { cle: champ.cle, poids, pleine: nom === "pleine" };
    if (place.pleine) {
      if (courante.length > 0) lignes.push(courante);
      lignes.push([place]);
      courante = [];
    } else if (courante.length > 0 && (total(courante) + poids > POIDS_LIGNE || courante.length >= CHAMPS_PAR_LIGNE)) {
      lignes.push(courante);
      courante = [place];
    } else {
      courante.push(place);
    }
  }
  if (courante.length > 0) lignes.push(courante);
  return lignes;
}

/** A narrow field left alone on its row joins the row above, or takes that row's last field as company. */
function equilibrer(lignes: Place[][]): Place[][] {
  const resultat = lignes.map((ligne) => [...ligne]);
  for (let i = 1; i < resultat.length; i++) {
    const ligne = resultat[i] as Place[];
    const precedente = resultat[i - 1] as Place[];
    const seul = ligne[0] as Place;
    if (ligne.length !== 1 || seul.poids > 30 || (precedente[0] as Place).pleine) continue;
    if (precedente.length < CHAMPS_PAR_LIGNE && total(precedente) + seul.poids <= POIDS_REMONTEE_MAX) {
      precedente.push(seul);
      resultat.splice(i, 1);
      i--;
    } else if (precedente.length >= 2) {
      ligne.unshift(precedente.pop() as Place);
    }
  }
  return resultat;
}

/** Whole percentages adding up to 100, as close as possible to the weights, none below 10. */
export function pourcentages(poids: readonly number[]): number[] {
  if (poids.length === 1) return [100];
  const somme = poids.reduce((a, b) => a + b, 0);
  if (somme === 100) return [...poids];
  const parts = poids.map((p) => Math.max(LARGEUR_MIN, Math.floor((p * 100) / somme)));
  let ecart = 100 - parts.reduce((a, b) => a + b, 0);
  if (ecart > 0) {
    // Remainders in hundredths of the total: exact integers, so ties are real ties.
    const ordre = poids
      .map((p, index) => ({ index, reste: (p * 100) % somme, p }))
      .sort((a, b) => b.reste - a.reste || b.p - a.p || a.index - b.index);
    for (let n = 0; ecart > 0; n++, ecart--) {
      const index = (ordre[n % ordre.length] as { index: number }).index;
      parts[index] = (parts[index] as number) + 1;
    }
  }
  while (ecart < 0) {
    let plusGrande = -1;
    parts.forEach((part, index) => {
      if (part > LARGEUR_MIN && (plusGrande < 0 || part > (parts[plusGrande] as number))) plusGrande = index;
    });
    if (plusGrande < 0) break;
    parts[plusGrande] = (parts[plusGrande] as number) - 1;
    ecart++;
  }
  return parts;
}

/** The rows of the form on screens of 768 pixels and more. */
export function dispositionLarge(champs: readonly DefinitionChamp[]): CelluleLarge[][] {
  return equilibrer(remplirLignes(champs)).map((ligne) => {
    const largeurs = pourcentages(ligne.map((place) => place.poids));
    return ligne.map((place, index) => ({ cle: place.cle, largeur: largeurs[index] as number }));
  });
}
