import { beforeAll, describe, expect, it } from "vitest";
import type { Manifeste } from "./manifeste";
import { cleDeTest, manifesteNonSigne, type CleDeTest } from "./signatureDeTest";
import { RAISONS_REFUS, verifierManifeste } from "./verification";

let cle: CleDeTest;
let autre: CleDeTest;
let signe: Manifeste;

beforeAll(async () => {
  [cle, autre] = await Promise.all([cleDeTest(), cleDeTest()]);
  signe = await cle.signer(manifesteNonSigne());
});

const signature = () => signe.signature_ed25519_v2 ?? "";

describe("manifest verification", () => {
  it("accepts the maker's signature, padded or not, under any of its keys", async () => {
    const valide = { valide: true, raison: "" };
    expect(await verifierManifeste(signe, [cle.publique])).toEqual(valide);
    expect(signature()).toHaveLength(86);
    expect(await verifierManifeste({ ...signe, signature_ed25519_v2: ` ${signature()}== ` }, [cle.publique])).toEqual(valide);
    // A key that is not 32 bytes is passed over, and the next one still counts.
    expect(await verifierManifeste(signe, ["AAAA", autre.publique, cle.publique])).toEqual(valide);
    // The digest is signed normalised: written in capitals between blanks it is the same.
    expect(await verifierManifeste({ ...signe, sha256_binaire: `  ${signe.sha256_binaire?.toUpperCase()} ` }, [cle.publique])).toEqual(valide);
  });

  it.each<[string, (m: Manifeste) => Manifeste, string]>([
    ["an uncertified status", (m) => ({ ...m, statut_certification: "EN_COURS" }), RAISONS_REFUS.nonCertifiee],
    ["no status", ({ statut_certification: _, ...m }) => m, RAISONS_REFUS.nonCertifiee],
    ["a 63-character digest", (m) => ({ ...m, sha256_binaire: "a".repeat(63) }), RAISONS_REFUS.empreinte],
    ["a digest that is not hexadecimal", (m) => ({ ...m, sha256_binaire: "g".repeat(64) }), RAISONS_REFUS.empreinte],
    ["no signature", ({ signature_ed25519_v2: _, ...m }) => m, RAISONS_REFUS.signatureTronquee],
    ["a signature cut short", (m) => ({ ...m, signature_ed25519_v2: m.signature_ed25519_v2?.slice(0, 80) }), RAISONS_REFUS.signatureTronquee],
    ["a signature that is not base64", (m) => ({ ...m, signature_ed25519_v2: "!".repeat(86) }), RAISONS_REFUS.signatureTronquee],
    ["another version under the same signature", (m) => ({ ...m, latest_version: "9.9.9" }), RAISONS_REFUS.signatureRefusee],
    ["another build code", (m) => ({ ...m, version_code: 23 }), RAISONS_REFUS.signatureRefusee],
    ["another digest", (m) => ({ ...m, sha256_binaire: "f".repeat(64) }), RAISONS_REFUS.signatureRefusee],
  ])("refuses %s", async (_cas, alterer, raison) => {
    expect(await verifierManifeste(alterer(signe), [cle.publique])).toEqual({ valide: false, raison });
  });

  it("refuses a signature made with a key the application does not hold", async () => {
    expect(await verifierManifeste(signe, [autre.publique])).toEqual({ valide: false, raison: RAISONS_REFUS.signatureRefusee });
    expect(await verifierManifeste(signe, [])).toEqual({ valide: false, raison: RAISONS_REFUS.signatureRefusee });
  });
});
