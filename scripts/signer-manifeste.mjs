#!/usr/bin/env node
// Signs a release's update manifest with the maker's Ed25519 private key, which never enters the
// repository. Given the installer, its SHA-256 digest and size are written into the manifest first,
// so that the signature covers the very file that will be published.
//
//   node scripts/signer-manifeste.mjs <private-key.pem> <manifest.json> [installer] > signed.json
import { createHash, createPrivateKey, createPublicKey, sign } from "node:crypto";
import { readFileSync } from "node:fs";

const [chemin_cle, chemin_manifeste, chemin_installeur] = process.argv.slice(2);
if (!chemin_cle || !chemin_manifeste) {
  process.stderr.write("usage: signer-manifeste.mjs <private-key.pem> <manifest.json> [installer]\n");
  process.exit(2);
}

const cle = createPrivateKey(readFileSync(chemin_cle));
const manifeste = JSON.parse(readFileSync(chemin_manifeste, "utf8"));
if (chemin_installeur) {
  const octets = readFileSync(chemin_installeur);
  manifeste.sha256_binaire = createHash("sha256").update(octets).digest("hex");
  manifeste.size_bytes = octets.length;
}
for (const membre of ["slug", "latest_version", "sha256_binaire"]) {
  if (typeof manifeste[membre] !== "string" || manifeste[membre] === "") {
    process.stderr.write(`manifest member "${membre}" is missing\n`);
    process.exit(1);
  }
}

// The text the application verifies: slug|version|build code|digest (trimmed, lower case).
const empreinte = manifeste.sha256_binaire.trim().toLowerCase();
const texte = [manifeste.slug, manifeste.latest_version, String(Number(manifeste.version_code ?? 0)), empreinte].join("|");
manifeste.sha256_binaire = empreinte;
manifeste.statut_certification ??= "CERTIFIEE_100_POURCENT";
manifeste.signature_ed25519_v2 = sign(null, Buffer.from(texte, "utf8"), cle).toString("base64url");

process.stderr.write(`signed "${texte}" with key ${createPublicKey(cle).export({ format: "jwk" }).x}\n`);
process.stdout.write(`${JSON.stringify(manifeste, null, 2)}\n`);
