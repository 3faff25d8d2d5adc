import { describe, expect, it } from "vitest";
import { CATALOGUE, type Enregistrement } from "../../data";
import type { MutationCollaborateur, ReponseMutation, SourceCollaborateur } from "../contrat";
import { MESSAGES_SOURCE_COLLABORATEUR, sourceCollaborateur } from "./sourceCollaborateur";

const module = CATALOGUE[0]!;
const MAINTENANT = new Date("2026-01-05T09:00:00.000Z");
const fiche = (id: string, autres: Record<string, unknown> = {}): Enregistrement =>
  ({ id, op_uuid: `op-${id}`, version_enregistrement: 3, cree_le: "2025-12-01T08:00:00.000Z", modifie_le: "", est_exemple: false, est_formation: false, ...autres }) as Enregistrement;

function client(reponses: ReponseMutation[] | ((m: MutationCollaborateur) => ReponseMutation), attente: string[] = []) {
  const envois: MutationCollaborateur[] = [];
  const source: SourceCollaborateur = {
    tables: () => ({ [module.table]: [fiche("a"), fiche("p", { est_formation: true })] }),
    async soumettre(mutation) {
      envois.push(mutation);
      return typeof reponses === "function" ? reponses(mutation) : (reponses[envois.length - 1] ?? { ok: true, message: "" });
    },
    enAttente: (op) => attente.includes(op),
  };
  return { envois, source: sourceCollaborateur(module, source, () => MAINTENANT) };
}

describe("a collaborator's data source", () => {
  it("reads the shared table without practice records", async () => {
    const lus = await client([]).source.charger();
    expect(lus.ok && lus.valeur.map((e) => e.id)).toEqual(["a"]);
  });

  it("sends an edit with the opened version as base and the next one in the record", async () => {
    const { source, envois } = client([{ ok: true, message: "" }]);
    await source.sauvegarder({ id: "a", nom: "Mabiala", op_uuid: "op-a", cree_le: "2025-12-01T08:00:00.000Z" }, 3);
    const [envoi] = envois;
    expect(envoi).toMatchObject({
      type: "upsert",
      table: module.table,
      base_version: 3,
      record: { id: "a", nom: "Mabiala", version_enregistrement: 4, cree_le: "2025-12-01T08:00:00.000Z", modifie_le: MAINTENANT.toISOString(), est_formation: false },
    });
    // The main device has already applied "op-a": sent again, the edit would be taken for a replay.
    expect(envoi?.type === "upsert" && envoi.record.op_uuid).not.toBe("op-a");
  });

  it("sends a new record at version 1, created now, without base version", async () => {
    const { source, envois } = client([{ ok: true, message: "" }]);
    await source.sauvegarder({ nom: "Nouvelle" }, 1);
    const [envoi] = envois;
    expect(envoi && "base_version" in envoi).toBe(false);
    expect(envoi).toMatchObject({ record: { version_enregistrement: 1, cree_le: MAINTENANT.toISOString(), est_formation: false } });
    expect(envoi?.type === "upsert" && envoi.record.id).toMatch(/^[0-9a-f-]{36}$/);
  });

  it("keeps the operation of a change still waiting offline, so the new one replaces it", async () => {
    const { source, envois } = client([{ ok: true, message: "" }], ["op-brouillon"]);
    await source.sauvegarder({ id: "a", op_uuid: "op-brouillon" }, 1);
    expect(envois[0]?.type === "upsert" && envois[0].record.op_uuid).toBe("op-brouillon");
  });

  const enregistre = fiche("a", { version_enregistrement: 4 });
  it.each([
    ["accepted", { ok: true, message: "", record: enregistre }, { statut: "accepte", enregistrement: enregistre }],
    ["offline", { ok: true, horsLigne: true, message: "" }, { statut: "hors_ligne", message: MESSAGES_SOURCE_COLLABORATEUR.horsLigne }],
    ["in conflict", { ok: false, conflit: true, message: "" }, { statut: "conflit", message: MESSAGES_SOURCE_COLLABORATEUR.conflit }],
    ["refused with a reason", { ok: false, message: "Rôle Lecteur : accès strictement en lecture seule." }, { statut: "refuse", message: "Rôle Lecteur : accès strictement en lecture seule." }],
    ["refused without one", { ok: false, message: "" }, { statut: "refuse", message: MESSAGES_SOURCE_COLLABORATEUR.refus }],
  ] as const)("answers a save %s", async (_cas, reponse, attendu) => {
    expect(await client([reponse]).source.sauvegarder({ id: "a" }, 3)).toMatchObject(attendu);
  });

  it.each([
    ["all accepted", [], { ok: true }, 3],
    ["one queued offline", [{ ok: true, horsLigne: true, message: "" }], { ok: true }, 3],
    ["the second refused", [{ ok: true, message: "" }, { ok: false, message: "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire." }], { ok: false, message: "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire." }, 2],
    ["the first refused silently", [{ ok: false, message: "" }], { ok: false, message: MESSAGES_SOURCE_COLLABORATEUR.suppressionRefusee }, 1],
  ])("deletes one by one: %s", async (_cas, reponses, attendu, envoyes) => {
    const { source, envois } = client(reponses);
    expect(await source.supprimer(["a", "b", "c"])).toEqual(attendu);
    expect(envois.map((m) => m.type === "delete" && m.id)).toEqual(["a", "b", "c"].slice(0, envoyes));
  });

  it("imports rows as new records, counting those the client took", async () => {
    const { source, envois } = client((m) => ({ ok: m.type === "upsert" && m.record.nom !== "refusée", message: "" }));
    expect(await source.creerPlusieurs([{ nom: "une", id: "copie" }, { nom: "refusée" }, { nom: "trois" }])).toBe(2);
    const ids = envois.map((m) => m.type === "upsert" && m.record.id);
    expect(new Set(ids).size).toBe(3);
    expect(ids).not.toContain("copie");
  });
});
