// An update from the update screen of the real window: the manifest read by the host from the maker's
// site (a loopback HTTPS server standing in for it), verified by the page, then the installer
// downloaded, checked and started by the host. A download the server leaves hanging halfway shows its
// real progress, and is stopped (its partial file deleted) by "Annuler" or by closing the window.
//
// The test-only host trusts the test's certificate authority, sends every address to the loopback
// server and serves the bundle with the test's key in place of the maker's, so manifests are signed
// here without the maker's private key.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { createHash, generateKeyPairSync, sign } from "node:crypto";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:https";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { attendreTexte, bouton, creerProprietaire } from "./interactions.mjs";
import { BUILD_DIR, REPO_ROOT, saveScreenshot, startDesktopSession } from "./session.mjs";

const TEST_HOST = join(BUILD_DIR, "host", "keldra-gymora-update-test");
const FAKE_INSTALLER = join(BUILD_DIR, "host", "keldra_fake_installer");
const MARKER_TIMEOUT_MS = 10_000;
// A stalled transfer notices a stop within about a second.
const FIN_PROGRAMME_MS = 5_000;
const MIO = 1_048_576;
// The hanging download: four announced, one sent.
const TAILLE_LENTE = 4 * MIO;
const ANNULE = "Téléchargement annulé : le fichier partiel a été supprimé. Vous pouvez relancer l'installation quand vous le souhaitez.";
const OPENSSL_TIMEOUT_MS = 10_000;
const SUCCES = "Installeur Linux vérifié (SHA-256 conforme) et lancé. Vos données restent intactes sur cet appareil.";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** The application's version and its first maker key, as the bundle embeds them. */
function identite() {
  const source = readFileSync(join(REPO_ROOT, "ui", "src", "identite.ts"), "utf8");
  return {
    version: source.match(/\bversion: "([^"]+)"/)[1],
    cleMaker: source.match(/clesPubliquesBase64Url: \["([^"]+)"/)[1],
  };
}

function openssl(args, cwd) {
  const run = spawnSync("openssl", args, { cwd, encoding: "utf8", timeout: OPENSSL_TIMEOUT_MS });
  assert.equal(run.status, 0, `openssl ${args[0]} : ${run.stderr}`);
}

/** An authority and a certificate for the maker's site, signed by it. */
function certificats(dossier) {
  const ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"];
  openssl(["req", "-x509", ...ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Autorite de test"], dossier);
  openssl(["req", ...ec, "-keyout", "serveur.key", "-out", "serveur.csr", "-subj", "/CN=keldra.com"], dossier);
  writeFileSync(join(dossier, "ext.cnf"), "subjectAltName=DNS:keldra.com,DNS:www.keldra.com\n");
  openssl(
    ["x509", "-req", "-in", "serveur.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out", "serveur.pem", "-days", "2", "-extfile", "ext.cnf"],
    dossier,
  );
}

function manifesteSigne(privee, { version, installeur, adresse = "https://www.keldra.com/telechargements/installeur", taille = installeur.length }) {
  const manifeste = {
    ok: true,
    latest_version: "2.2.0",
    statut_certification: "CERTIFIEE_100_POURCENT",
    sha256_binaire: createHash("sha256").update(installeur).digest("hex"),
    slug: "gymora",
    version_code: 22,
    platform: "linux",
    download_url: adresse,
    size_bytes: taille,
  };
  assert.notEqual(manifeste.latest_version, version, "la version offerte doit être plus récente");
  const texte = `${manifeste.slug}|${manifeste.latest_version}|${manifeste.version_code}|${manifeste.sha256_binaire}`;
  return { ...manifeste, signature_ed25519_v2: sign(null, Buffer.from(texte, "utf8"), privee).toString("base64url") };
}

/** The process id of the test host started with this HOME (its own process, not the web processes or the driver). */
function pidProgramme(home) {
  for (const pid of readdirSync("/proc").filter((e) => /^\d+$/.test(e))) {
    try {
      const ligne = readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0")[0];
      if (ligne === TEST_HOST && readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").includes(`HOME=${home}`)) return pid;
    } catch {
      // gone meanwhile
    }
  }
  return undefined;
}

/** Whether the process still runs: once its window is gone, its command line may no longer be readable. */
function enVie(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return stat.slice(stat.lastIndexOf(")") + 2)[0] !== "Z";
  } catch {
    return false;
  }
}

async function attendre(condition, delaiMs, quoi) {
  const limite = Date.now() + delaiMs;
  while (!(await condition())) {
    if (Date.now() > limite) throw new Error(`délai dépassé : ${quoi}`);
    await sleep(100);
  }
}

/**
 * The maker's site: the manifest of the moment, the whole installer, and a download that sends its
 * first mebibyte of four and then hangs. Tells which hanging downloads the client has dropped.
 */
async function siteEditeur(dossier) {
  const site = { manifeste: "", installeur: Buffer.alloc(0), lent: Buffer.alloc(0), abandons: 0, enCours: new Set() };
  const serveur = createServer({ key: readFileSync(join(dossier, "serveur.key")), cert: readFileSync(join(dossier, "serveur.pem")) }, (req, res) => {
    const chemin = new URL(req.url, "https://keldra.com").pathname;
    if (chemin === "/wp-json/keldra/v2/update/manifest") {
      res.writeHead(200, { "Content-Type": "application/json" }).end(site.manifeste);
    } else if (chemin === "/telechargements/installeur") {
      res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": site.installeur.length }).end(site.installeur);
    } else if (chemin === "/telechargements/lent") {
      res.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Length": site.lent.length });
      res.write(site.lent.subarray(0, MIO));
      site.enCours.add(res);
      res.once("close", () => {
        site.enCours.delete(res);
        site.abandons += 1;
      });
    } else {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok, ko) => serveur.once("error", ko).listen(0, "127.0.0.1", ok));
  site.port = serveur.address().port;
  site.fermer = async () => {
    for (const res of site.enCours) res.destroy();
    await new Promise((ok) => serveur.close(ok));
  };
  return site;
}

describe("update from the window", () => {
  const dossier = mkdtempSync(join(tmpdir(), "keldra-maj-"));
  const { version, cleMaker } = identite();
  let site;
  let env;
  let manifestes;
  let session;

  const ouvrirSession = (storage) => startDesktopSession({ binary: TEST_HOST, env, storage });

  /** The update screen with the offered version ready, from a fresh check. */
  async function offrir(driver, manifeste) {
    site.manifeste = manifeste;
    await (await bouton(driver, "Vérifier les mises à jour")).click();
    await attendreTexte(driver, "Nouvelle version 2.2.0 disponible et vérifiée.");
    await attendreTexte(driver, "Nouvelle version 2.2.0 prête à installer");
  }

  async function ouvrirEcranMaj(driver) {
    await creerProprietaire(driver, "314159", "Salle Zénith");
    await (await bouton(driver, "Mises à jour")).click();
    await attendreTexte(driver, "Mises à jour & Nouveautés");
    await attendreTexte(driver, `Version installée : ${version}`);
  }

  before(async () => {
    certificats(dossier);
    site = await siteEditeur(dossier);
    site.installeur = readFileSync(FAKE_INSTALLER);
    site.lent = Buffer.concat([site.installeur, Buffer.alloc(TAILLE_LENTE - site.installeur.length)]);
    const { privateKey, publicKey } = generateKeyPairSync("ed25519");
    manifestes = {
      entier: JSON.stringify(manifesteSigne(privateKey, { version, installeur: site.installeur })),
      lent: JSON.stringify(
        manifesteSigne(privateKey, { version, installeur: site.lent, adresse: "https://www.keldra.com/telechargements/lent" }),
      ),
    };
    env = {
      KELDRA_TEST_AUTHORITY: join(dossier, "ca.pem"),
      KELDRA_TEST_CONNECT_TO: `::127.0.0.1:${site.port}`,
      KELDRA_TEST_KEY_SWAP: `${cleMaker}:${publicKey.export({ format: "jwk" }).x}`,
    };
    session = await ouvrirSession();
  });

  after(async () => {
    await session?.stop();
    await site?.fermer();
    rmSync(dossier, { recursive: true, force: true });
  });

  it("shows the bytes the host received, and Annuler stops the download, deletes its file and offers the install again", async () => {
    const { driver, folders } = session;
    await ouvrirEcranMaj(driver);
    await offrir(driver, manifestes.lent);

    await (await bouton(driver, "Télécharger et installer v2.2.0")).click();
    await attendreTexte(driver, "25 % (1,0 Mo / 4,0 Mo)");
    const mises = join(folders.data, "KELDRA", "updates");
    assert.deepEqual(readdirSync(mises), ["KELDRA_gymora_v2.2.0.run"], "le fichier en cours de réception");
    await saveScreenshot(driver, "bureau-mise-a-jour-progression");

    await (await bouton(driver, "Annuler")).click();
    await attendreTexte(driver, ANNULE);
    assert.equal(await (await bouton(driver, "Télécharger et installer v2.2.0")).isEnabled(), true);
    assert.deepEqual(readdirSync(mises), []);
    await attendre(() => site.abandons === 1, MARKER_TIMEOUT_MS, "le serveur n'a pas vu le téléchargement abandonné");
    assert.equal(existsSync(join(folders.home, "installeur-lance")), false);
  });

  it("checks, offers the signed version, then downloads, verifies and starts its installer", async () => {
    const { driver, folders } = session;
    await offrir(driver, manifestes.entier);

    await (await bouton(driver, "Télécharger et installer v2.2.0")).click();
    await attendreTexte(driver, SUCCES);
    await saveScreenshot(driver, "bureau-mise-a-jour");

    const mises = join(folders.data, "KELDRA", "updates");
    assert.deepEqual(readdirSync(mises), ["KELDRA_gymora_v2.2.0.run"]);
    assert.deepEqual(readFileSync(join(mises, "KELDRA_gymora_v2.2.0.run")), readFileSync(FAKE_INSTALLER));
    assert.equal(statSync(mises).mode & 0o777, 0o700);
    const marqueur = join(folders.home, "installeur-lance");
    await attendre(() => existsSync(marqueur), MARKER_TIMEOUT_MS, "l'installeur n'a pas laissé sa marque");
    assert.equal(readFileSync(marqueur, "utf8"), "lancé\n");
  });

  it("closing the window during a download ends the program at once, with no partial file and no installer", async () => {
    const garde = mkdtempSync(join(tmpdir(), "keldra-maj-fermeture-"));
    const fenetre = await ouvrirSession(garde);
    try {
      const { driver, folders } = fenetre;
      await ouvrirEcranMaj(driver);
      await offrir(driver, manifestes.lent);
      const abandons = site.abandons;
      await (await bouton(driver, "Télécharger et installer v2.2.0")).click();
      await attendreTexte(driver, "25 % (1,0 Mo / 4,0 Mo)");

      const pid = pidProgramme(folders.home);
      assert.notEqual(pid, undefined, "le programme de test introuvable");
      await driver.close();
      await attendre(() => !enVie(pid), FIN_PROGRAMME_MS, "le programme attend encore son téléchargement");
      // The site hears of the cut connection a moment after the program has gone.
      await attendre(() => site.abandons === abandons + 1, FIN_PROGRAMME_MS, "le site n'a pas vu le téléchargement abandonné");
      assert.deepEqual(readdirSync(join(folders.data, "KELDRA", "updates")), []);
      assert.equal(existsSync(join(folders.home, "installeur-lance")), false);
    } finally {
      await fenetre.stop();
      rmSync(garde, { recursive: true, force: true });
    }
  });
});
