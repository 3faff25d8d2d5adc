// The two PDF operations the screens call; every failure comes back as a French message to show.
import { enregistrerFichier } from "../../bridge";
import { messageVisuelsEcartes, sansVisuels, visuelsLisibles } from "../images/visuels";
import type { ContenuDocument, ResultatDocument } from "../types";
import { messageErreurPdf } from "./erreurs";
import type { ConstructionPdf } from "./generateur";
import { rendreDefinitionEnBase64, rendreEnBase64 } from "./rendu";

/** `avertissement`: the document was produced without something the user asked for. */
export type ResultatProductionPdf = { ok: true; base64: string; avertissement?: string } | { ok: false; message: string };

export interface ResultatEnregistrementPdf extends ResultatDocument {
  chemin?: string;
}

const MESSAGE_ENREGISTREMENT_IMPOSSIBLE = "Erreur export PDF : le fichier n'a pas pu être enregistré.";

export function nomFichierPdf(nom: string): string {
  return /\.pdf$/i.test(nom) ? nom : `${nom}.pdf`;
}

async function produire(rendre: () => Promise<string>): Promise<ResultatProductionPdf> {
  try {
    return { ok: true, base64: await rendre() };
  } catch (erreur) {
    return { ok: false, message: messageErreurPdf(erreur) };
  }
}

/**
 * An image that does not open is left out and named, so the document still comes out. One the
 * engine opens may still be refused by the generator: the document is then tried once without
 * its images.
 */
export async function produirePdf(contenu: ContenuDocument): Promise<ResultatProductionPdf> {
  const verifies = await visuelsLisibles(contenu);
  let produit = await produire(() => rendreEnBase64(verifies.contenu));
  let ecartes = verifies.ecartes;
  const restants = sansVisuels(verifies.contenu);
  if (!produit.ok && restants.ecartes.length > 0) {
    produit = await produire(() => rendreEnBase64(restants.contenu));
    ecartes = [...ecartes, ...restants.ecartes];
  }
  return produit.ok && ecartes.length > 0 ? { ...produit, avertissement: messageVisuelsEcartes(ecartes) } : produit;
}

/** For documents with a page description of their own, as certificates. */
export function produirePdfDefinition(construire: ConstructionPdf): Promise<ResultatProductionPdf> {
  return produire(() => rendreDefinitionEnBase64(construire));
}

export async function enregistrerPdf(
  contenu: ContenuDocument,
  nomFichier: string,
  ouvrirApres: boolean,
): Promise<ResultatEnregistrementPdf> {
  return enregistrerProduit(await produirePdf(contenu), nomFichier, ouvrirApres);
}

export async function enregistrerPdfDefinition(
  construire: ConstructionPdf,
  nomFichier: string,
  ouvrirApres: boolean,
): Promise<ResultatEnregistrementPdf> {
  return enregistrerProduit(await produirePdfDefinition(construire), nomFichier, ouvrirApres);
}

async function enregistrerProduit(produit: ResultatProductionPdf, nomFichier: string, ouvrirApres: boolean): Promise<ResultatEnregistrementPdf> {
  if (!produit.ok) return { ok: false, message: produit.message };
  let enregistre: ResultatEnregistrementPdf;
  try {
    enregistre = await enregistrerFichier(nomFichierPdf(nomFichier), "application/pdf", produit.base64, ouvrirApres);
  } catch {
    return { ok: false, message: MESSAGE_ENREGISTREMENT_IMPOSSIBLE };
  }
  return enregistre.ok && produit.avertissement ? { ...enregistre, avertissement: produit.avertissement } : enregistre;
}
