// Rendering a content to Base64: in a worker so that the page stays responsive, else (no worker,
// or a worker the engine refuses to start) on the page itself. The generator loads on first use
// and is kept.
import type { TVirtualFileSystem } from "pdfmake/interfaces";
import type { ContenuDocument } from "../types";
import type { ConstructionPdf, Generateur, PdfMake } from "./generateur";
import type { DemandeRendu, ReponseRendu } from "./messages";

interface Attente {
  contenu: ContenuDocument;
  resoudre: (base64: string) => void;
  rejeter: (erreur: Error) => void;
}

let generateurLocal: Promise<Generateur> | undefined;
let travailleur: Worker | null | undefined;
const attentes = new Map<number, Attente>();
let prochainId = 1;

function chargerGenerateurLocal(): Promise<Generateur> {
  if (generateurLocal) return generateurLocal;
  generateurLocal = Promise.all([import("./generateur"), import("pdfmake/build/pdfmake"), import("pdfmake/build/vfs_fonts")]).then(
    ([{ creerGenerateur, exportParDefaut }, pdfMake, vfs]) =>
      creerGenerateur(exportParDefaut(pdfMake as unknown as PdfMake), exportParDefaut(vfs as unknown as TVirtualFileSystem)),
  );
  // A failed load (a missing chunk, say) is tried again at the next request.
  generateurLocal.catch(() => {
    generateurLocal = undefined;
  });
  return generateurLocal;
}

async function rendreIci(contenu: ContenuDocument): Promise<string> {
  return (await chargerGenerateurLocal()).rendre(contenu);
}

/** The worker's own failure (it could not start) hands its waiting requests to the page. */
function abandonnerTravailleur(): void {
  travailleur?.terminate();
  travailleur = null;
  const enCours = [...attentes.values()];
  attentes.clear();
  for (const attente of enCours) rendreIci(attente.contenu).then(attente.resoudre, attente.rejeter);
}

function obtenirTravailleur(): Worker | null {
  if (travailleur !== undefined) return travailleur;
  if (typeof Worker === "undefined") return (travailleur = null);
  try {
    travailleur = new Worker(new URL("./rendu.worker.ts", import.meta.url), { type: "module" });
  } catch {
    return (travailleur = null);
  }
  travailleur.onmessage = (evenement: MessageEvent<ReponseRendu>) => {
    const reponse = evenement.data;
    const attente = attentes.get(reponse.id);
    if (!attente) return;
    attentes.delete(reponse.id);
    if (reponse.ok) attente.resoudre(reponse.base64);
    else attente.rejeter(new Error(reponse.erreur));
  };
  travailleur.onerror = (evenement) => {
    evenement.preventDefault();
    abandonnerTravailleur();
  };
  return travailleur;
}

/** Rejects with the generator's error; callers turn it into their message. */
export function rendreEnBase64(contenu: ContenuDocument): Promise<string> {
  const cible = obtenirTravailleur();
  if (!cible) return rendreIci(contenu);
  return new Promise((resoudre, rejeter) => {
    const id = prochainId++;
    attentes.set(id, { contenu, resoudre, rejeter });
    const demande: DemandeRendu = { id, contenu };
    cible.postMessage(demande);
  });
}

/** A page description built here: a function cannot reach the worker, and such documents are one page. */
export async function rendreDefinitionEnBase64(construire: ConstructionPdf): Promise<string> {
  return (await chargerGenerateurLocal()).rendreDefinition(construire);
}
