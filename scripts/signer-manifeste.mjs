#!/usr/bin/env node
// Signs a release's update manifest with the maker's Ed25519 private key, which never enters the
// repository. Given the installer, its SHA-256 digest and size are written into the manifest first,
// so that the signature covers the very file that will be published. The manifest is read and the
// signed text built by the interface's own modules, so that what is signed is what the application
// verifies; a manifest the application would misread, an installer off the maker's site or a key the
// application does not hold is refused before anything is signed.
//
//   node scripts/signer-manifeste.mjs <private-key.pem> <manifest.json> [installer] > signed.json
import { createHash, createPrivateKey, createPublicKey, sign } from "node:crypto";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { importerTs, RACINE } from "./module-ts.mjs";

const SOURCES = join(RACINE, "ui", "src");
const { lireManifeste, texteSigne, empreinteNormalisee, empreinteValide } = await importerTs(join(SOURCES, "safety", "maj", "manifeste.ts"));
const { telechargementSurLeSite } = await importerTs(join(SOURCES, "safety", "maj", "destinationTelechargement.ts"));
const { IDENTITE } = await importerTs(join(SOURCES, "identite.ts"));
const { CONFIG } = await importerTs(join(SOURCES, "config.ts"));

/** Keys accepted in place of the identity's, comma-separated: only the script's own tests set it. */
const CLES_ESSAI = process.env.SIGNER_MANIFESTE_CLES_ESSAI;
const clesAcceptees = CLES_ESSAI ? CLES_ESSAI.split(",") : IDENTITE.clesPubliquesBase64Url;

const sansRembourrage = (texte) => texte.trim().replace(/=+$/, "");

function lireFichier(chemin, role) {
  try {
    return readFileSync(chemin);
  } catch (erreur) {
    throw new Error(`${role} illisible (${chemin}) : ${erreur.code ?? erreur.message}`);
  }
}

function lireCle(chemin) {
  let cle;
  try {
    cle = createPrivateKey(lireFichier(chemin, "Clé privée"));
  } catch (erreur) {
    throw new Error(erreur.message.startsWith("Clé privée") ? erreur.message : `Clé privée illisible (${chemin}) : PEM attendu.`);
  }
  if (cle.asymmetricKeyType !== "ed25519") throw new Error(`Clé privée refusée : Ed25519 attendue, pas ${cle.asymmetricKeyType}.`);
  const publique = createPublicKey(cle).export({ format: "jwk" }).x;
  if (!clesAcceptees.map(sansRembourrage).includes(publique)) {
    throw new Error(`Clé privée refusée : sa clé publique ${publique} n'est pas une des clés de l'application (clesPubliquesBase64Url dans ui/src/identite.ts).`);
  }
  return { cle, publique };
}

function lireBrut(chemin) {
  const corps = lireFichier(chemin, "Manifeste").toString("utf8");
  const brut = (() => {
    try {
      return JSON.parse(corps);
    } catch {
      return undefined;
    }
  })();
  if (typeof brut !== "object" || brut === null || Array.isArray(brut)) throw new Error(`Manifeste refusé : ${chemin} n'est pas un objet JSON.`);
  return brut;
}

/** Checks the manifest as the application will read it, member by member. */
function verifierLecture(brut) {
  const lu = lireManifeste(JSON.stringify(brut));
  for (const membre of ["slug", "latest_version", "download_url"]) {
    if (!lu[membre]?.trim()) throw new Error(`Manifeste refusé : « ${membre} » absent ou n'est pas un texte.`);
  }
  if (lu.version_code === undefined) {
    throw new Error(`Manifeste refusé : « version_code » doit être un nombre (reçu ${JSON.stringify(brut.version_code ?? null)}).`);
  }
  if (!empreinteValide(lu)) throw new Error("Manifeste refusé : « sha256_binaire » doit compter 64 chiffres hexadécimaux.");
  if (!telechargementSurLeSite(lu.download_url, CONFIG.domaineEditeur)) {
    throw new Error(`Manifeste refusé : « download_url » doit être sur https://${CONFIG.domaineEditeur}/ ou https://www.${CONFIG.domaineEditeur}/ (reçu ${lu.download_url}).`);
  }
  return lu;
}

function signer([cheminCle, cheminManifeste, cheminInstalleur]) {
  const { cle, publique } = lireCle(cheminCle);
  const manifeste = lireBrut(cheminManifeste);
  if (cheminInstalleur) {
    const octets = lireFichier(cheminInstalleur, "Installeur");
    manifeste.sha256_binaire = createHash("sha256").update(octets).digest("hex");
    manifeste.size_bytes = octets.length;
  }
  manifeste.statut_certification ??= "CERTIFIEE_100_POURCENT";
  const lu = verifierLecture(manifeste);
  const texte = texteSigne(lu);
  manifeste.sha256_binaire = empreinteNormalisee(lu);
  manifeste.signature_ed25519_v2 = sign(null, Buffer.from(texte, "utf8"), cle).toString("base64url");
  process.stderr.write(`« ${texte} » signé avec la clé ${publique}\n`);
  return manifeste;
}

const arguments_ = process.argv.slice(2);
if (arguments_.length < 2) {
  process.stderr.write("utilisation : signer-manifeste.mjs <clé-privée.pem> <manifeste.json> [installeur]\n");
  process.exit(2);
}
try {
  process.stdout.write(`${JSON.stringify(signer(arguments_), null, 2)}\n`);
} catch (erreur) {
  process.stderr.write(`${erreur.message}\n`);
  process.exit(1);
}
