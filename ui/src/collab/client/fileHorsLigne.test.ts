import { describe, expect, it } from "vitest";
import type { Enregistrement } from "../../data";
import { magasinMemoire } from "../../workspace/shell/preferences/magasin-de-test";
import { ajouterEnFile, appliquerFile, CLE_FILE, lireFile, resteApresEnvoi, retirerUpsertsDe, type MutationEnFile } from "./fileHorsLigne";

const fiche = (id: string, nom = id): Enregistrement =>
  ({ id, nom, op_uuid: `op-${id}`, version_enregistrement: 1, cree_le: "", modifie_le: "", est_exemple: false, est_formation: false }) as Enregistrement;
const upsert = (op: string, id: string, nom = id, table = "t"): MutationEnFile => ({ op_uuid: op, type: "upsert", table, record: fiche(id, nom), cree_le: "" });
const suppression = (op: string, id: string): MutationEnFile => ({ op_uuid: op, type: "delete", table: "t", id, cree_le: "" });

describe("the offline queue", () => {
  it("replaces a change queued under the same operation and appends the others", () => {
    const file = ajouterEnFile(ajouterEnFile([upsert("o1", "a", "premier"), upsert("o2", "b")], upsert("o1", "a", "second")), suppression("o3", "c"));
    expect(file.map((m) => m.op_uuid)).toEqual(["o2", "o1", "o3"]);
    expect(file[1]).toMatchObject({ record: { nom: "second" } });
  });

  it("lays the waiting changes over the server's tables in queue order", () => {
    const serveur = { t: [fiche("a"), fiche("b"), fiche("c")] };
    const tables = appliquerFile(serveur, [upsert("o1", "b", "modifiée"), upsert("o2", "n", "nouvelle"), suppression("o3", "c"), upsert("o4", "z", "ailleurs", "autre")]);
    expect(tables.t?.map((e) => `${e.id}:${String(e.nom)}`)).toEqual(["n:nouvelle", "a:a", "b:modifiée"]);
    expect(tables.autre?.map((e) => e.id)).toEqual(["z"]);
    expect(serveur.t).toHaveLength(3);
  });

  it.each([
    ["every change answered", null, []],
    ["the network failing on the second of three", 1, ["o2", "o3"]],
    ["the network failing on the first", 0, ["o1", "o2", "o3"]],
  ])("after a flush, %s", (_cas, index, restantes) => {
    const file = [upsert("o1", "a"), upsert("o2", "b"), suppression("o3", "c")];
    expect(resteApresEnvoi(file, index).map((m) => m.op_uuid)).toEqual(restantes);
  });

  it("drops the waiting versions of a settled record only", () => {
    const file = [upsert("o1", "a"), suppression("o2", "a"), upsert("o3", "b"), upsert("o4", "a", "a", "autre"), upsert("o5", "a")];
    expect(retirerUpsertsDe(file, "t", "a").map((m) => m.op_uuid)).toEqual(["o2", "o3", "o4"]);
  });

  it.each([
    ["nothing stored", undefined, 0],
    ["unreadable text", "{pas du json", 0],
    ["an object instead of a list", '{"op_uuid":"o1"}', 0],
    ["a list with a stray element", JSON.stringify([upsert("o1", "a"), 4, { type: "upsert", table: "t" }]), 1],
  ])("reads %s as a usable queue", (_cas, stocke, n) => {
    const preferences = magasinMemoire(stocke === undefined ? {} : { [CLE_FILE]: stocke });
    expect(lireFile(preferences)).toHaveLength(n);
  });
});
