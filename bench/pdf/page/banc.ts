// Measurements run inside the browser; the runner calls them one by one and prints them.
// The document goes through the interface's own PDF path (worker, fonts, save); the floor is
// pdfmake alone rendering the same rows from a minimal definition on this page.

import { h, render } from "preact";
import { formatMontant, PROFIL_STRUCTURE_DEFAUT } from "../../../ui/src/data/index";
import { enregistrerFichier } from "../../../ui/src/bridge/index";
import { nomFichierPdf, produirePdf } from "../../../ui/src/documents/pdf/export";
import type { ContenuDocument } from "../../../ui/src/documents/types";
import { Visualiseur } from "../../../ui/src/documents/visualiseur/Visualiseur";
import { valeursCaisse } from "../../commun/caisse";

const COLONNES: [string, string][] = [
  ["numero_ticket", "N° ticket"],
  ["date_operation", "Date"],
  ["type_mouvement", "Mouvement"],
  ["rubrique_caisse", "Rubrique"],
  ["client_ou_tiers", "Client / tiers"],
  ["montant_mvt", "Montant"],
  ["mode_paiement", "Mode"],
  ["statut", "Statut"],
  ["observations", "Observations"],
];

function lignes(nombre: number): string[][] {
  return Array.from({ length: nombre }, (_, i) => {
    const valeurs = valeursCaisse(i);
    return COLONNES.map(([cle]) => (cle === "montant_mvt" ? formatMontant(valeurs[cle]) : String(valeurs[cle])));
  });
}

function contenu(nombre: number): ContenuDocument {
  return {
    titre: "État — Caisse",
    dateDocument: "05/03/2026",
    structure: { ...PROFIL_STRUCTURE_DEFAUT },
    entetes: COLONNES.map(([, libelle]) => libelle),
    lignes: lignes(nombre),
    ligneTotaux: ["TOTAL", "", "", "", "", formatMontant(0), "", "", ""],
    alignements: ["center", "center", "left", "left", "left", "right", "left", "center", "left"],
    densiteTableau: "normal",
    signable: true,
    orientation: "landscape",
  };
}

let tacheLaPlusLongue = 0;
new PerformanceObserver((liste) => {
  for (const entree of liste.getEntries()) tacheLaPlusLongue = Math.max(tacheLaPlusLongue, entree.duration);
}).observe({ type: "longtask", buffered: false });

/** Lets the observer deliver the long tasks of what just ran. */
const apresTaches = () => new Promise<void>((r) => setTimeout(r, 50));

/** The save PDF path in two timed phases, to tell rendering's long tasks from the download's. */
async function document(nombre: number): Promise<{ ms: number; tacheRendu: number; tacheEnregistrement: number; octets: number }> {
  const c = contenu(nombre);
  await apresTaches();
  tacheLaPlusLongue = 0;
  const debut = performance.now();
  const produit = await produirePdf(c);
  const rendu = performance.now();
  if (!produit.ok) throw new Error(produit.message);
  await apresTaches();
  const tacheRendu = tacheLaPlusLongue;
  tacheLaPlusLongue = 0;
  const avantEnregistrement = performance.now();
  const resultat = await enregistrerFichier(nomFichierPdf(`caisse-landscape-${Date.now()}`), "application/pdf", produit.base64, false);
  const ms = rendu - debut + (performance.now() - avantEnregistrement);
  if (!resultat.ok) throw new Error(resultat.message);
  await apresTaches();
  return { ms, tacheRendu, tacheEnregistrement: tacheLaPlusLongue, octets: (produit.base64.length * 3) / 4 };
}

async function plancher(nombre: number): Promise<number> {
  const [pdfMakeModule, vfsModule] = await Promise.all([import("pdfmake/build/pdfmake"), import("pdfmake/build/vfs_fonts")]);
  const pdfMake = ((pdfMakeModule as { default?: unknown }).default ?? pdfMakeModule) as typeof import("pdfmake/build/pdfmake");
  const vfs = ((vfsModule as { default?: unknown }).default ?? vfsModule) as Record<string, string>;
  pdfMake.addVirtualFileSystem(vfs);
  const corps = lignes(nombre);
  const debut = performance.now();
  await pdfMake
    .createPdf({
      pageOrientation: "landscape",
      content: [{ table: { headerRows: 1, widths: COLONNES.map(() => "*"), body: [COLONNES.map(([, l]) => l), ...corps] } }],
      defaultStyle: { fontSize: 8 },
    })
    .getBase64();
  return performance.now() - debut;
}

const prochainePeinture = () => new Promise<void>((r) => requestAnimationFrame(() => requestAnimationFrame(() => r())));

/** From the request to the viewer's first page painted, the whole body handed over as the module screen does. */
async function visualiseur(nombre: number): Promise<number> {
  const c = contenu(nombre);
  const ecran = window.document.body.appendChild(window.document.createElement("div"));
  const rien = async () => ({ ok: true, message: "" });
  const debut = performance.now();
  render(
    h(Visualiseur, {
      contenu: c,
      onFermer: () => undefined,
      onChangerOrientation: () => undefined,
      onImprimer: rien,
      onEnregistrerPdf: rien,
    }),
    ecran,
  );
  await prochainePeinture();
  const ms = performance.now() - debut;
  if (!ecran.textContent?.includes("Page 1 sur")) throw new Error("le visualiseur n'a pas dessiné sa première page");
  render(null, ecran);
  ecran.remove();
  return ms;
}

declare global {
  interface Window {
    banc: { document: typeof document; plancher: typeof plancher; visualiseur: typeof visualiseur };
  }
}

window.banc = { document, plancher, visualiseur };
window.document.title = "prêt";
