// Real PDFs read back by a real reader: rendered here with pdfmake, written by the host's own file
// command, then read with poppler's pdfinfo and pdftotext.
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, formatMontant, moduleParId, type DefinitionModule } from "../../data";
import { composerDocument } from "../modele/composition";
import { MENTION_ENTRAINEMENT } from "../modele/entrainement";
import type { ContenuDocument, Orientation } from "../types";
import { produirePdf } from "./export";

const HOTE = fileURLToPath(new URL("../../../../build/keldra-gymora", import.meta.url));
const XSS = "<img src=x onerror=alert(1)>";
const ENTETES = ["Code", "Adhérent", "Formule", "Date", "Montant"];

function liste(lignes: number, orientation: Orientation): ContenuDocument {
  const montants = Array.from({ length: lignes }, (_, i) => 1000 * (i + 1) + 500);
  return {
    titre: "État — Caisse de la salle",
    dateDocument: "05/03/2025",
    structure: { ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Salle Atlas Élégance" },
    entetes: ENTETES,
    lignes: montants.map((m, i) => [
      `CAI-${String(i + 1).padStart(4, "0")}`,
      i === 1 ? XSS : `Élodie Ngoma-Bâ ${i + 1}`,
      "Mensuelle illimitée",
      "05/03/2025",
      formatMontant(m),
    ]),
    lignesTotaux: [[`TOTAL (${lignes})`, "", "", "", formatMontant(montants.reduce((a, b) => a + b, 0))]],
    alignements: ["center", "left", "left", "center", "right"],
    signable: true,
    orientation,
  };
}

/** One bridge process for the whole file, with its own HOME and XDG folders. */
let dossier = "";
let demander: (nomFichier: string, base64: string) => Promise<string>;
let fermer: () => void = () => {};

beforeAll(() => {
  if (!existsSync(HOTE)) throw new Error(`${HOTE} est absent : lancez « make build » avant ce test.`);
  dossier = mkdtempSync(join(tmpdir(), "keldra-pdf-lecteur-"));
  const env = {
    ...process.env,
    HOME: dossier,
    XDG_DATA_HOME: join(dossier, "data"),
    XDG_CONFIG_HOME: join(dossier, "config"),
    XDG_DOCUMENTS_DIR: join(dossier, "Documents"),
  };
  const hote = spawn(HOTE, ["--bridge-stdio"], { env, stdio: ["pipe", "pipe", "inherit"] });
  const enAttente: ((ligne: string) => void)[] = [];
  let tampon = "";
  hote.stdout.setEncoding("utf8");
  hote.stdout.on("data", (morceau: string) => {
    tampon += morceau;
    for (let fin = tampon.indexOf("\n"); fin >= 0; fin = tampon.indexOf("\n")) {
      const ligne = tampon.slice(0, fin);
      tampon = tampon.slice(fin + 1);
      enAttente.shift()?.(ligne);
    }
  });
  demander = (nomFichier, contenuBase64) =>
    new Promise((resoudre, rejeter) => {
      enAttente.push((ligne) => {
        const reponse = JSON.parse(ligne) as { ok?: string; erreur?: string };
        if (typeof reponse.ok === "string") resoudre(reponse.ok);
        else rejeter(new Error(reponse.erreur ?? ligne));
      });
      const args = { dossierApp: "KELDRA Gymora", nomFichier, contenuBase64, ouvrirApres: false };
      hote.stdin.write(`${JSON.stringify({ cmd: "enregistrer_fichier_local", args })}\n`);
    });
  fermer = () => hote.stdin.end();
});

afterAll(() => {
  fermer();
  if (dossier) rmSync(dossier, { recursive: true, force: true });
});

async function lire(contenu: ContenuDocument, nom: string) {
  const produit = await produirePdf(contenu);
  if (!produit.ok) throw new Error(produit.message);
  const chemin = await demander(nom, produit.base64);
  expect(readFileSync(chemin).subarray(0, 5).toString()).toBe("%PDF-");
  const info = execFileSync("pdfinfo", [chemin], { encoding: "utf8" });
  const texte = execFileSync("pdftotext", ["-layout", "-enc", "UTF-8", chemin, "-"], { encoding: "utf8" });
  const ordreDuFlux = execFileSync("pdftotext", ["-raw", "-enc", "UTF-8", chemin, "-"], { encoding: "utf8" });
  return {
    ordreDuFlux,
    info,
    pagesDeclarees: Number(/^Pages:\s+(\d+)/m.exec(info)?.[1]),
    pages: texte.split("\f").filter((page) => page.trim() !== ""),
  };
}

describe("list documents read back by poppler", () => {
  it.each<[number, Orientation]>([
    [40, "portrait"],
    [1000, "landscape"],
  ])("%d rows in %s", { timeout: 120_000 }, async (lignes, orientation) => {
    const { info, pagesDeclarees, pages, ordreDuFlux } = await lire(liste(lignes, orientation), `liste-${lignes}-${orientation}.pdf`);
    expect(info).toMatch(orientation === "portrait" ? /Page size:\s+595\.2\d? x 841\.8\d?/ : /Page size:\s+841\.8\d? x 595\.2\d?/);
    expect(pagesDeclarees).toBeGreaterThan(1);
    expect(pages).toHaveLength(pagesDeclarees);
    pages.forEach((page, i) => {
      expect(page).toMatch(new RegExp(`\\s{2}Page ${i + 1} sur ${pagesDeclarees}\\s*$`));
      expect(page).not.toMatch(/A4 Portrait|A4 Paysage|colonnes/);
      if (page.includes("CAI-")) expect(page).toMatch(/Code\s+Adhérent\s+Formule\s+Date\s+Montant/);
    });
    const pagesDuTableau = pages.filter((page) => page.includes("CAI-"));
    expect(pagesDuTableau.length).toBeGreaterThan(1);
    const tout = pages.join("\f");
    expect(tout.split(`TOTAL (${lignes})`)).toHaveLength(2);
    expect(pagesDuTableau.at(-1)).toContain(`TOTAL (${lignes})`);
    // The payload wraps inside its cell: read it in the order it was written, line ends folded.
    expect(ordreDuFlux.replace(/\s+/g, " ")).toContain(XSS);
    expect(tout).toContain("ÉTAT — CAISSE DE LA SALLE");
    expect(tout).toContain("Salle Atlas Élégance");
    expect(tout).toContain(`Élodie Ngoma-Bâ ${lignes}`);
    // A reader gives the no-break space back as a blank; kept, it holds each amount on one line.
    for (const montant of [formatMontant(1500), formatMontant(1000 * lignes + 500)]) {
      expect(montant).toContain("\u00a0");
      expect(tout).toContain(montant.replace(/\u00a0/g, " "));
    }
    expect(tout).not.toContain("\ufffd");
    expect(tout).toContain("Fait à Brazzaville, le 05/03/2025");
  });
});

describe("a cash list with samples read back by poppler", () => {
  it("marks each sample, tells them apart under the total and subtracts the exits", { timeout: 60_000 }, async () => {
    const caisse = moduleParId("module5") as DefinitionModule;
    const contenu = composerDocument({
      module: caisse,
      structure: { ...PROFIL_STRUCTURE_DEFAUT },
      devise: "FCFA",
      cibles: [
        ...caisse.exemples.map((e, i) => ({ ...e, id: `ex-module5-${i + 1}`, est_exemple: true })),
        { id: "r1", numero_ticket: "CAI-2026-0001", type_mouvement: "Sortie (Charge / Coach)", montant_mvt: 4000, statut: "Réglée" },
      ],
      titre: "État — Caisse",
      orientation: "landscape",
      type: "liste",
      date: "05/03/2025",
    });
    const { pages } = await lire(contenu, "caisse-exemples-landscape.pdf");
    const tout = pages.join("\f").replace(/\u00a0/g, " ");
    for (const ticket of ["TIC-FIT-01", "TIC-FIT-02", "TIC-FIT-03"]) expect(tout).toMatch(new RegExp(`EXEMPLE · ${ticket}`));
    expect(tout).not.toMatch(/EXEMPLE · CAI-2026-0001/);
    expect(tout).toMatch(/ENTRÉES \(2\)[^\n]*24 500 FCFA/);
    expect(tout).toMatch(/SORTIES \(2\)[^\n]*-29 000 FCFA/);
    expect(tout).toMatch(/TOTAL \(4\)[^\n]*-4 500 FCFA/);
    expect(tout).toMatch(/dont 3 exemples[^\n]*-500 FCFA/);
    expect(tout).not.toMatch(/colonnes|A4 horizontal|297 × 210/);
  });
});

describe("a long unbroken word in a list", () => {
  const EMAIL = "adherente.mabialaloukoula2025@exemple.cg";
  const sansBlancs = (texte: string) => texte.replace(/\s+/g, "");

  it("is broken inside its cell and every column stays on the page", { timeout: 60_000 }, async () => {
    const abonne = {
      code_abonne: "ABO-0001",
      date_debut: "01/03/2025",
      telephone_client: "+242 06 123 45 67",
      formule_gym: "Mensuel",
      date_echeance: "31/03/2025",
      montant_attendu: 25000,
      montant_verse: 15000,
      reste_a_payer: 10000,
      statut: "Actif",
    };
    const contenu = composerDocument({
      module: moduleParId("module1") as DefinitionModule,
      structure: { ...PROFIL_STRUCTURE_DEFAUT },
      devise: "FCFA",
      cibles: [
        { ...abonne, id: "a", nom_client: EMAIL },
        { ...abonne, id: "b", code_abonne: "ABO-0002", nom_client: "Élodie Ngoma", montant_verse: 25000, reste_a_payer: 0 },
      ],
      titre: "État — Abonnements",
      orientation: "landscape",
      type: "liste",
      date: "05/03/2025",
    });
    expect(contenu.entetes).toHaveLength(9);
    expect(EMAIL).toHaveLength(40);
    const { pages, ordreDuFlux } = await lire(contenu, "liste-email-landscape.pdf");
    expect(pages).toHaveLength(1);
    // The reader keeps only what lies on the page; a wrapped cell reads in the order it was written.
    const flux = sansBlancs(ordreDuFlux);
    for (const texte of [...contenu.entetes, ...contenu.lignes.flat(), ...(contenu.lignesTotaux ?? []).flat()]) {
      expect(flux, texte).toContain(sansBlancs(texte));
    }
    const [page] = pages;
    for (const valeur of ["+242 06 123 45 67", "15 000 FCFA", "10 000 FCFA", "40 000 FCFA"]) {
      expect(page, valeur).toContain(valeur);
    }
  });
});

describe("a practice document", () => {
  it.each<[string, boolean, Orientation]>([
    ["practice, portrait", true, "portrait"],
    ["practice, landscape", true, "landscape"],
    ["real records", false, "portrait"],
  ])("%s", { timeout: 60_000 }, async (_cas, entrainement, orientation) => {
    const contenu = { ...liste(40, orientation), ...(entrainement ? { entrainement } : {}) };
    const { pages, ordreDuFlux } = await lire(contenu, `entrainement-${String(entrainement)}-${orientation}.pdf`);
    // Written across the page, the mark reads in the order it was drawn, over one or two lines.
    const pagesDuFlux = ordreDuFlux.split("\f").filter((page) => page.trim() !== "");
    expect(pagesDuFlux).toHaveLength(pages.length);
    expect(pages.length).toBeGreaterThan(1);
    for (const page of pagesDuFlux) expect(page.replace(/\s+/g, " ").includes(MENTION_ENTRAINEMENT)).toBe(entrainement);
  });
});
