// The two PDF operations the screens call; every failure comes back as a message to show.
import { enregistrerFichier } from "../../bridge";
import type { ContenuDocument } from "../types";
import type { ConstructionPdf } from "./generateur";
import { rendreDefinitionEnBase64, rendreEnBase64 } from "./rendu";

export type ResultatProductionPdf = { ok: true; base64: string } | { ok: false; message: string };

export interface ResultatEnregistrementPdf {
  ok: boolean;
  chemin?: string;
  message: string;
}

function messageErreur(erreur: unknown): string {
  return `Erreur export PDF : ${erreur instanceof Error ? erreur.message : String(erreur)}`;
}

export function nomFichierPdf(nom: string): string {
  return /\.pdf$/i.test(nom) ? nom : `${nom}.pdf`;
}

async function produire(rendre: () => Promise<string>): Promise<ResultatProductionPdf> {
  try {
    return { ok: true, base64: await rendre() };
  } catch (erreur) {
    return { ok: false, message: messageErreur(erreur) };
  }
}

export function produirePdf(contenu: ContenuDocument): Promise<ResultatProductionPdf> {
  return produire(() => rendreEnBase64(contenu));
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
  try {
    return await enregistrerFichier(nomFichierPdf(nomFichier), "application/pdf", produit.base64, ouvrirApres);
  } catch (erreur) {
    return { ok: false, message: messageErreur(erreur) };
  }
}
