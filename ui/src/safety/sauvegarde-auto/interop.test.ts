// Automatic backups against an independent implementation: Python's cryptography package unlocks
// the private key with the passphrase, the content key with it, and decrypts the payload.
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { CATALOGUE } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { creerCles } from "./cles";
import { dossierEnMemoire, serviceDeTest } from "./essais";

const SCRIPT = fileURLToPath(new URL("./interop.py", import.meta.url));
const PHRASE = "Tôt-le-matin 💪 au club";

function python(phrase: string, fichier: string) {
  const sortie = spawnSync("python3", [SCRIPT, phrase], { input: fichier, maxBuffer: 64 * 1024 * 1024, timeout: 60_000 });
  if (sortie.error) throw new Error(`python3 introuvable (${sortie.error.message}) : lancez \`make setup\`.`);
  return { status: sortie.status, stdout: sortie.stdout.toString("utf8"), stderr: sortie.stderr.toString("utf8") };
}

describe("an automatic backup opened by Python's cryptography", () => {
  it("gives the payload with the passphrase, and nothing with another one", async () => {
    const { store } = await storeDeTest();
    valeur(await store.loadSamples("Patron"));
    const { fichiers, dossier } = dossierEnMemoire();
    const instant = new Date("2026-01-05T08:02:00.000Z");
    const service = serviceDeTest(store, dossier, () => instant);
    valeur(await service.activer(await creerCles(PHRASE), "Patron"));
    expect([...fichiers.keys()]).toEqual(["fit-sauvegarde-auto-1767600120000.keldra.json"]);
    const [texte] = [...fichiers.values()] as [string];

    const lu = python(PHRASE, texte);
    expect(lu.stderr).toBe("");
    const charge = JSON.parse(lu.stdout);
    expect(charge.application).toBe("com.keldra.gymora");
    expect(charge.exporte_le).toBe("2026-01-05T08:02:00.000Z");
    expect(charge.structure).toEqual(valeur(await store.lireProfilStructure()));
    for (const module of CATALOGUE) expect(charge[module.table]).toEqual(valeur(await store.lireTable(module.table)));

    const refus = python("une autre phrase", texte);
    expect(refus.status).not.toBe(0);
    expect(refus.stdout).toBe("");
    expect(refus.stderr).toContain("InvalidTag");
  });
});
