// The main device's real Wi-Fi server for browser scenarios: the built host started with
// "--bridge-stdio", its server on a free loopback port, fed a snapshot whose accounts carry real
// PBKDF2 hashes, so a collaborator's page signs in exactly as a phone does.
import { spawn, type ChildProcessWithoutNullStreams } from "node:child_process";
import { pbkdf2, randomBytes } from "node:crypto";
import { existsSync, mkdtempSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const RACINE = fileURLToPath(new URL("../..", import.meta.url));
export const PROGRAMME_HOTE = join(RACINE, "build", "keldra-gymora");
const ITERATIONS = 600_000;

/** A team account as a test describes it: its secrets in clear, hashed when the host is fed. */
export interface CompteDeTest {
  id: string;
  identifiant: string;
  nom_complet: string;
  role: "gestionnaire" | "operateur" | "lecteur";
  pin: string;
  motDePasse?: string;
  premier_acces?: boolean;
  actif?: boolean;
}

export type Fiche = Record<string, unknown>;

/** A record as the store keeps it: its bookkeeping at version 1, then the register's `champs`. */
export const ficheStockee = (id: string, champs: Fiche): Fiche => ({
  id,
  op_uuid: `op-${id}`,
  version_enregistrement: 1,
  cree_le: "2026-01-05T08:00:00.000Z",
  modifie_le: "2026-01-05T08:00:00.000Z",
  est_exemple: false,
  est_formation: false,
  ...champs,
});

/** The local date `decalage` days from today, as the registers write it ("JJ/MM/AAAA"). */
export function jourRegistre(decalage = 0): string {
  const d = new Date();
  d.setDate(d.getDate() + decalage);
  return `${String(d.getDate()).padStart(2, "0")}/${String(d.getMonth() + 1).padStart(2, "0")}/${d.getFullYear()}`;
}

export interface OptionsHote {
  comptes: readonly CompteDeTest[];
  tables?: Record<string, Fiche[]>;
  invitations?: Fiche[];
  /** The settings the main device shares with phones, by key. */
  parametres?: Fiche;
  /** The data folder of an earlier run: a restart of the same main device. */
  dossier?: string;
  /** 0 lets the host choose (the port it served on last); otherwise a free port is taken. */
  port?: number;
}

export interface HoteWifi {
  url: string;
  port: number;
  dossier: string;
  commande(cmd: string, args?: Record<string, unknown>): Promise<string | null>;
  /** What the owner's 2-second cycle would take: the collaborators' changes since the last pull. */
  tirer(): Promise<{ mutations: Fiche[]; comptes_maj: Fiche[] | null; invitations_maj: Fiche[] | null; sessions: Fiche[] }>;
  /** Pushes the snapshot again, with `changements` laid over it (accounts are hashed again). */
  pousser(changements?: Partial<Pick<OptionsHote, "comptes" | "tables" | "invitations">>): Promise<void>;
  /** Ends the program as the owner closing the window does. */
  fermer(): Promise<void>;
}

export const hacher = (secret: string, selHex: string): Promise<string> =>
  new Promise((resoudre, rejeter) =>
    pbkdf2(Buffer.from(secret, "utf8"), Buffer.from(selHex, "hex"), ITERATIONS, 32, "sha256", (erreur, cle) => (erreur ? rejeter(erreur) : resoudre(cle.toString("hex")))),
  );

// One salt per account and run keeps the hashing to two derivations an account.
const sels = new Map<string, string>();
const haches = new Map<string, Promise<string>>();
function hacherUneFois(secret: string, sel: string): Promise<string> {
  const cle = `${sel}:${secret}`;
  let hache = haches.get(cle);
  if (!hache) haches.set(cle, (hache = hacher(secret, sel)));
  return hache;
}

async function compteStocke(compte: CompteDeTest): Promise<Fiche> {
  let sel = sels.get(compte.id);
  if (!sel) sels.set(compte.id, (sel = randomBytes(16).toString("hex")));
  return {
    id: compte.id,
    identifiant: compte.identifiant,
    nom_affiche: compte.identifiant,
    nom_complet: compte.nom_complet,
    role: compte.role,
    sel_hex: sel,
    pin_hash_hex: await hacherUneFois(compte.pin, sel),
    mot_de_passe_hash_hex: compte.motDePasse === undefined ? "" : await hacherUneFois(compte.motDePasse, sel),
    actif: compte.actif ?? true,
    premier_acces: compte.premier_acces ?? false,
    cree_le: "2026-01-05T08:00:00.000Z",
  };
}

function portLibre(): Promise<number> {
  return new Promise((resoudre, rejeter) => {
    const serveur = createServer();
    serveur.once("error", rejeter);
    serveur.listen(0, "127.0.0.1", () => {
      const adresse = serveur.address();
      const port = typeof adresse === "object" && adresse ? adresse.port : 0;
      serveur.close(() => resoudre(port));
    });
  });
}

function lancerPont(dossier: string) {
  if (!existsSync(PROGRAMME_HOTE)) throw new Error(`${PROGRAMME_HOTE} absent : lancez « make build ».`);
  const processus: ChildProcessWithoutNullStreams = spawn(PROGRAMME_HOTE, ["--bridge-stdio"], {
    env: { ...process.env, HOME: dossier, XDG_DATA_HOME: join(dossier, "data") },
    stdio: ["pipe", "pipe", "pipe"],
  });
  const enAttente: Array<(ligne: Record<string, unknown>) => void> = [];
  createInterface({ input: processus.stdout }).on("line", (ligne) => enAttente.shift()?.(JSON.parse(ligne) as Record<string, unknown>));
  const fin = new Promise<void>((resoudre) => processus.once("exit", () => resoudre()));
  const commande = (cmd: string, args: Record<string, unknown> = {}) =>
    new Promise<string | null>((resoudre, rejeter) => {
      enAttente.push((reponse) => ("erreur" in reponse ? rejeter(new Error(String(reponse.erreur))) : resoudre(reponse.ok as string | null)));
      processus.stdin.write(JSON.stringify({ cmd, args }) + "\n");
    });
  return { processus, commande, fin };
}

export async function lancerHoteWifi(options: OptionsHote): Promise<HoteWifi> {
  const dossier = options.dossier ?? mkdtempSync(join(tmpdir(), "keldra-hote-wifi-"));
  const pont = lancerPont(dossier);
  let contenu = { comptes: options.comptes, tables: options.tables ?? {}, invitations: options.invitations ?? [] };

  const snapshot = async () =>
    JSON.stringify({
      app_nom: "KELDRA Gymora",
      app_version: "2.1.0",
      identifiant_paquet: "com.keldra.gymora",
      structure: { nomOrganisme: "Salle Atlas" },
      parametres: options.parametres ?? {},
      comptes: await Promise.all(contenu.comptes.map(compteStocke)),
      invitations: contenu.invitations,
      tables: contenu.tables,
      tombstones: [],
    });

  const demande = options.port ?? (await portLibre());
  const etat = JSON.parse((await pont.commande("demarrer_serveur_wifi", { port: demande, snapshotJson: await snapshot() })) ?? "{}") as { port: number };
  const port = Number(etat.port);

  return {
    url: `http://127.0.0.1:${port}`,
    port,
    dossier,
    commande: pont.commande,
    async tirer() {
      return JSON.parse((await pont.commande("tirer_mutations_wifi")) ?? "{}");
    },
    async pousser(changements = {}) {
      contenu = { ...contenu, ...changements };
      await pont.commande("maj_snapshot_wifi", { snapshotJson: await snapshot() });
    },
    async fermer() {
      pont.processus.stdin.end();
      await pont.fin;
    },
  };
}
