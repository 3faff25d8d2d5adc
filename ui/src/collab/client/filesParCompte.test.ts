import { describe, expect, it } from "vitest";
import type { Enregistrement } from "../../data";
import { magasinMemoire } from "../../workspace/shell/preferences/magasin-de-test";
import type { MutationEnFile } from "./fileHorsLigne";
import { CLE_FILE_ANCIENNE, CLE_FILES, ecrireFile, fileDe, filesEnSouffrance, lireFiles, migrerFileAncienne, type Proprietaire } from "./filesParCompte";

const MAITRE = "9f0c2a7b41d3e5869a0b1c2d3e4f5a6b";
const AUTRE_MAITRE = "00112233445566778899aabbccddeeff";
const fiche = (id: string) => ({ id, op_uuid: `op-${id}`, version_enregistrement: 1, cree_le: "", modifie_le: "", est_exemple: false, est_formation: false }) as Enregistrement;
const upsert = (op: string): MutationEnFile => ({ op_uuid: op, type: "upsert", table: "t", record: fiche(op), cree_le: "" });
const awa: Proprietaire = { appareil: MAITRE, compte_id: "c-awa", nom: "Awa Coach" };
const bob: Proprietaire = { appareil: MAITRE, compte_id: "c-bob", nom: "Bob Caisse" };

describe("the queues of a shared phone", () => {
  it("keeps each account's changes apart, and shows each account the others' of the same main device", () => {
    const preferences = magasinMemoire();
    ecrireFile(preferences, awa, [upsert("a1"), upsert("a2")]);
    ecrireFile(preferences, bob, [upsert("b1")]);
    ecrireFile(preferences, { ...awa, appareil: AUTRE_MAITRE }, [upsert("ailleurs")]);
    const files = lireFiles(preferences);
    expect(fileDe(files, bob).map((m) => m.op_uuid)).toEqual(["b1"]);
    expect(fileDe(files, awa).map((m) => m.op_uuid)).toEqual(["a1", "a2"]);
    expect(filesEnSouffrance(files, bob)).toEqual([{ nom: "Awa Coach", nombre: 2 }]);
    expect(filesEnSouffrance(files, awa)).toEqual([{ nom: "Bob Caisse", nombre: 1 }]);

    ecrireFile(preferences, awa, []);
    expect(filesEnSouffrance(lireFiles(preferences), bob)).toEqual([]);
  });

  it("hands an account the queue it kept while the server gave no device identifier", () => {
    const preferences = magasinMemoire();
    ecrireFile(preferences, { ...awa, appareil: "" }, [upsert("a1")]);
    expect(fileDe(lireFiles(preferences), awa).map((m) => m.op_uuid)).toEqual(["a1"]);
    expect(filesEnSouffrance(lireFiles(preferences), { ...bob, appareil: "" })).toEqual([{ nom: "Awa Coach", nombre: 1 }]);
  });

  it("keeps the single queue of earlier versions as nobody's: no account takes it", () => {
    const preferences = magasinMemoire({ [CLE_FILE_ANCIENNE]: JSON.stringify([upsert("o1"), 4, upsert("o2")]) });
    migrerFileAncienne(preferences);
    migrerFileAncienne(preferences);
    expect(preferences.lire(CLE_FILE_ANCIENNE)).toBe("");
    const files = lireFiles(preferences);
    for (const compte of [awa, bob, { ...awa, appareil: "" }]) {
      expect(fileDe(files, compte)).toEqual([]);
      expect(filesEnSouffrance(files, compte)).toEqual([{ nom: "", nombre: 2 }]);
    }
  });

  it.each([
    ["nothing stored", undefined],
    ["unreadable text", "{pas du json"],
    ["an object instead of a list", JSON.stringify({ compte_id: "c-awa", mutations: [upsert("o1")] })],
    ["an owner without any change", JSON.stringify([{ ...awa, mutations: [4, { type: "upsert", table: "t" }] }])],
  ])("reads %s as no queue", (_cas, stocke) => {
    expect(lireFiles(magasinMemoire(stocke === undefined ? {} : { [CLE_FILES]: stocke }))).toEqual([]);
  });
});
