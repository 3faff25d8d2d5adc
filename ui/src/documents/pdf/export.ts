// The two PDF operations the screens call; every failure comes back as a message to show.
import { enregistrerFichier } from "../../bridge";
import type { ContenuDocument } from "../types";
import { rendreEnBase64 } from "./rendu";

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

export async function produirePdf(contenu: ContenuDocument): Promise<ResultatProductionPdf> {
  try {
    return { ok: true, base64: await rendreEnBase64(contenu) };
  } catch (erreur) {
    return { ok: false, message: messageErreur(erreur) };
  }
}

export async function enregistrerPdf(
  contenu: ContenuDocument,
  nomFichier: string,
  ouvrirApres: boolean,
): Promise<ResultatEnregistrementPdf> {
  const produit = await produirePdf(contenu);
  if (!produit.ok) return { ok: false, message: produit.message };
  try {
    return await enregistrerFichier(nomFichierPdf(nomFichier), "application/pdf", produit.base64, ouvrirApres);
  } catch (erreur) {
    return { ok: false, message: messageErreur(erreur) };
  }
}
