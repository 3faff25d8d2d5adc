// What the page and the rendering worker say to each other.
import type { ContenuDocument } from "../types";

export interface DemandeRendu {
  id: number;
  contenu: ContenuDocument;
}

export type ReponseRendu = { id: number; ok: true; base64: string } | { id: number; ok: false; erreur: string };
