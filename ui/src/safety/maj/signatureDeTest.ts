// A maker's key made for a test, and manifests signed with it.
import { getPublicKeyAsync, signAsync, utils } from "@noble/ed25519";
import { texteSigne, type Manifeste } from "./manifeste";

export const enBase64Url = (octets: Uint8Array): string => btoa(String.fromCharCode(...octets)).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");

export interface CleDeTest {
  publique: string;
  signer: (manifeste: Manifeste) => Promise<Manifeste>;
}

export async function cleDeTest(): Promise<CleDeTest> {
  const secrete = utils.randomSecretKey();
  const publique = enBase64Url(await getPublicKeyAsync(secrete));
  return {
    publique,
    signer: async (manifeste) => ({
      ...manifeste,
      signature_ed25519_v2: enBase64Url(await signAsync(new TextEncoder().encode(texteSigne(manifeste)), secrete)),
    }),
  };
}

export const EMPREINTE = "0123456789abcdef".repeat(4);

export const manifesteNonSigne = (latest = "2.2.0"): Manifeste => ({
  ok: true,
  latest_version: latest,
  statut_certification: "CERTIFIEE_100_POURCENT",
  sha256_binaire: EMPREINTE,
  slug: "gymora",
  version_code: 22,
  platform: "windows",
  download_url: "https://www.keldra.com/telechargements/gymora-2.2.0.exe",
  size_bytes: 52_428_800,
});
