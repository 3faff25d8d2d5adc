// An update from the update screen of the real window: the manifest read by the host from the maker's
// site (a loopback HTTPS server standing in for it), verified by the page, then the installer
// downloaded, checked and started by the host.
//
// The test-only host trusts the test's certificate authority, sends every address to the loopback
// server and serves the bundle with the test's key in place of the maker's, so manifests are signed
// here without the maker's private key.
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { createHash, generateKeyPairSync, sign } from "node:crypto";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { connect, createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { attendreTexte, bouton, creerProprietaire } from "./interactions.mjs";
import { BUILD_DIR, REPO_ROOT, saveScreenshot, startDesktopSession } from "./session.mjs";

const TEST_HOST = join(BUILD_DIR, "host", "keldra-gymora-update-test");
const FAKE_INSTALLER = join(BUILD_DIR, "host", "keldra_fake_installer");
const SERVER_START_TIMEOUT_MS = 5_000;
const MARKER_TIMEOUT_MS = 10_000;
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

/** The whole answer as the server sends it: `openssl s_server -HTTP` serves each file as is. */
const reponse = (corps, type = "application/octet-stream") =>
  Buffer.concat([Buffer.from(`HTTP/1.0 200 OK\r\nContent-Type: ${type}\r\n\r\n`), corps]);

function manifesteSigne(privee, { version, installeur }) {
  const manifeste = {
    ok: true,
    latest_version: "2.2.0",
    statut_certification: "CERTIFIEE_100_POURCENT",
    sha256_binaire: createHash("sha256").update(installeur).digest("hex"),
    slug: "gymora",
    version_code: 22,
    platform: "linux",
    download_url: "https://www.keldra.com/telechargements/installeur",
    size_bytes: installeur.length,
  };
  assert.notEqual(manifeste.latest_version, version, "la version offerte doit être plus récente");
  const texte = `${manifeste.slug}|${manifeste.latest_version}|${manifeste.version_code}|${manifeste.sha256_binaire}`;
  return { ...manifeste, signature_ed25519_v2: sign(null, Buffer.from(texte, "utf8"), privee).toString("base64url") };
}

async function portLibre() {
  const server = createServer();
  await new Promise((ok, ko) => server.once("error", ko).listen(0, "127.0.0.1", ok));
  const { port } = server.address();
  await new Promise((ok) => server.close(ok));
  return port;
}

const accepte = (port) =>
  new Promise((ok) => {
    const socket = connect(port, "127.0.0.1");
    socket.once("connect", () => (socket.destroy(), ok(true)));
    socket.once("error", () => ok(false));
  });

async function attendre(condition, delaiMs, quoi) {
  const limite = Date.now() + delaiMs;
  while (!(await condition())) {
    if (Date.now() > limite) throw new Error(`délai dépassé : ${quoi}`);
    await sleep(100);
  }
}

describe("update from the window", () => {
  const dossier = mkdtempSync(join(tmpdir(), "keldra-maj-"));
  const { version, cleMaker } = identite();
  let serveur;
  let session;

  before(async () => {
    certificats(dossier);
    const installeur = readFileSync(FAKE_INSTALLER);
    const { privateKey, publicKey } = generateKeyPairSync("ed25519");
    const manifeste = JSON.stringify(manifesteSigne(privateKey, { version, installeur }));
    const www = join(dossier, "www");
    mkdirSync(join(www, "wp-json/keldra/v2/update"), { recursive: true });
    mkdirSync(join(www, "telechargements"));
    writeFileSync(
      join(www, `wp-json/keldra/v2/update/manifest?app=gymora&current=${version}&platform=linux`),
      reponse(Buffer.from(manifeste), "application/json"),
    );
    writeFileSync(join(www, "telechargements/installeur"), reponse(installeur));

    const port = await portLibre();
    serveur = spawn(
      "openssl",
      ["s_server", "-accept", `127.0.0.1:${port}`, "-cert", join(dossier, "serveur.pem"), "-key", join(dossier, "serveur.key"), "-HTTP", "-quiet"],
      { cwd: www, stdio: "ignore" },
    );
    await attendre(() => accepte(port), SERVER_START_TIMEOUT_MS, "démarrage du serveur HTTPS de test");

    session = await startDesktopSession({
      binary: TEST_HOST,
      env: {
        KELDRA_TEST_AUTHORITY: join(dossier, "ca.pem"),
        KELDRA_TEST_CONNECT_TO: `::127.0.0.1:${port}`,
        KELDRA_TEST_KEY_SWAP: `${cleMaker}:${publicKey.export({ format: "jwk" }).x}`,
      },
    });
  });

  after(async () => {
    await session?.stop();
    if (serveur?.exitCode === null) {
      const fin = new Promise((ok) => serveur.once("exit", ok));
      serveur.kill("SIGTERM");
      await Promise.race([fin, sleep(SERVER_START_TIMEOUT_MS)]);
    }
    rmSync(dossier, { recursive: true, force: true });
  });

  it("checks, offers the signed version, then downloads, verifies and starts its installer", async () => {
    const { driver, folders } = session;
    await creerProprietaire(driver, "314159", "Salle Zénith");
    await (await bouton(driver, "Mises à jour")).click();
    await attendreTexte(driver, "Mises à jour & Nouveautés");
    await attendreTexte(driver, `Version installée : ${version}`);

    await (await bouton(driver, "Vérifier les mises à jour")).click();
    await attendreTexte(driver, "Nouvelle version 2.2.0 disponible et vérifiée.");
    await attendreTexte(driver, "Nouvelle version 2.2.0 prête à installer");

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
});
