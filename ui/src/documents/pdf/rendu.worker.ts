// Renders PDFs away from the page's thread; pdfmake and its fonts load with this worker.
import * as pdfMakeModule from "pdfmake/build/pdfmake";
import * as vfsModule from "pdfmake/build/vfs_fonts";
import type { TVirtualFileSystem } from "pdfmake/interfaces";
import { creerGenerateur, exportParDefaut, type PdfMake } from "./generateur";
import type { DemandeRendu, ReponseRendu } from "./messages";

const generateur = creerGenerateur(
  exportParDefaut(pdfMakeModule as unknown as PdfMake),
  exportParDefaut(vfsModule as unknown as TVirtualFileSystem),
);

self.onmessage = async (evenement: MessageEvent<DemandeRendu>) => {
  const { id, contenu } = evenement.data;
  let reponse: ReponseRendu;
  try {
    reponse = { id, ok: true, base64: await generateur.rendre(contenu) };
  } catch (erreur) {
    reponse = { id, ok: false, erreur: erreur instanceof Error ? erreur.message : String(erreur) };
  }
  self.postMessage(reponse);
};
