import { describe, expect, it } from "vitest";
import type { Enregistrement } from "../../data";
import { ajouterEnFile, appliquerFile, resteApresEnvoi, retirerUpsertsDe, type MutationEnFile } from "./fileHorsLigne";

const fiche = (id: string, nom = id): Enregistrement =>
  ({ id, nom, op_uuid: `op-${id}`, version_enregistrement: 1, cree_le: "", modifie_le: "", est_exemple: false, est_formation: false }) as Enregistrement;
const upsert = (op: string, id: string, nom = id, table = "t", base_version?: number): MutationEnFile => ({
  op_uuid: op,
  type: "upsert",
  table,
  record: fiche(id, nom),
  ...(base_version === undefined ? {} : { base_version }),
  cree_le: "",
});
const suppression = (op: string, id: string): MutationEnFile => ({ op_uuid: op, type: "delete", table: "t", id, cree_le: "" });

describe("the offline queue", () => {
  it("replaces a change queued under the same operation and appends the others", () => {
    const file = ajouterEnFile(ajouterEnFile([upsert("o1", "a", "premier"), upsert("o2", "b")], upsert("o1", "a", "second")), suppression("o3", "c"));
    expect(file.map((m) => m.op_uuid)).toEqual(["o2", "o1", "o3"]);
    expect(file[1]).toMatchObject({ record: { nom: "second" } });
  });

  // The base is what the main device last gave: a later offline edit, opened on the phone's own
  // newer copy, must not pass that copy's version off as the main device's.
  it.each([
    ["edited twice under one operation", [upsert("o1", "a", "premier", "t", 3)], upsert("o1", "a", "second", "t", 4), ["o1:second:3"]],
    ["edited twice under two operations", [upsert("o1", "a", "premier", "t", 3), upsert("o2", "b", "b", "t", 1)], upsert("o3", "a", "second", "t", 4), ["o2:b:1", "o3:second:3"]],
    ["created offline, then edited", [upsert("o1", "a", "créée")], upsert("o1", "a", "corrigée", "t", 1), ["o1:corrigée:-"]],
    ["another record", [upsert("o1", "a", "a", "t", 3)], upsert("o2", "b", "b", "t", 7), ["o1:a:3", "o2:b:7"]],
    ["the same id in another table", [upsert("o1", "a", "a", "t", 3)], upsert("o2", "a", "ailleurs", "autre", 7), ["o1:a:3", "o2:ailleurs:7"]],
  ])("keeps the first base of a record %s", (_cas, avant, nouvelle, attendu) => {
    const file = ajouterEnFile(avant, nouvelle);
    expect(file.map((m) => (m.type === "upsert" ? `${m.op_uuid}:${String(m.record.nom)}:${m.base_version ?? "-"}` : m.op_uuid))).toEqual(attendu);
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
});
