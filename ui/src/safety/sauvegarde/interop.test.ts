// Backups against an independent implementation: Python's cryptography package (PBKDF2HMAC and
// AESGCM over OpenSSL) reads what the interface writes, and the interface reads what it writes.
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { CATALOGUE, TABLES_FICHES } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { preparerSauvegarde, restaurerSauvegarde } from "./operations";

const SCRIPT = fileURLToPath(new URL("./interop.py", import.meta.url));
const PHRASE = "Tôt-le-matin 💪";

function python(mode: "chiffrer" | "dechiffrer", entree: Uint8Array | string): string {
  const sortie = spawnSync("python3", [SCRIPT, mode, PHRASE], { input: entree, maxBuffer: 64 * 1024 * 1024, timeout: 60_000 });
  if (sortie.error) throw new Error(`python3 introuvable (${sortie.error.message}) : lancez \`make setup\`.`);
  if (sortie.status !== 0) throw new Error(`python3 ${mode} a échoué : ${sortie.stderr.toString()}`);
  return sortie.stdout.toString("utf8");
}

describe("backups read and written by Python's cryptography", () => {
  it("Python decrypts the interface's backup into the exported payload", async () => {
    const { store } = await storeDeTest();
    valeur(await store.loadSamples("Patron"));
    const instant = new Date("2026-01-05T09:30:00.000Z");
    const { octets } = valeur(await preparerSauvegarde(store, PHRASE, instant));
    const charge = JSON.parse(python("dechiffrer", octets));
    expect(Object.keys(charge)).toEqual(["application", "exporte_le", "structure", ...TABLES_FICHES]);
    expect(charge.application).toBe("com.keldra.gymora");
    expect(charge.exporte_le).toBe("2026-01-05T09:30:00.000Z");
    expect(charge.structure).toEqual(valeur(await store.lireProfilStructure()));
    for (const module of CATALOGUE) expect(charge[module.table]).toEqual(valeur(await store.lireTable(module.table)));
  });

  it("the interface restores a backup Python encrypted", async () => {
    const { store } = await storeDeTest();
    const [premier] = CATALOGUE;
    const charge = { application: "com.keldra.gymora", structure: { nomOrganisme: "Salle Ébène" }, [premier!.table]: [{ id: "py-1", nom: "Ngoma" }] };
    const fichier = python("chiffrer", JSON.stringify(charge));
    const restaure = valeur(await restaurerSauvegarde(store, new TextEncoder().encode(fichier), PHRASE, "Patron"));
    expect(restaure).toEqual({ tables: 1, lignes: 1, structure: { nomOrganisme: "Salle Ébène" } });
    expect(valeur(await store.lireTable(premier!.table))).toEqual([{ id: "py-1", nom: "Ngoma" }]);
  });
});
