import { describe, expect, it, vi } from "vitest";
import { TABLE_PASSAGES, type Enregistrement } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import type { MutationCollaborateur, SourceCollaborateur } from "../contrat";
import { TABLE_ABONNEMENTS } from "./cartes";
import { donneesCollaborateur, donneesLocales } from "./donnees";
import { valeursPassage } from "./passages";
import { reponseInconnue } from "./reponse";

const MAINTENANT = new Date("2026-12-10T17:00:00.000Z");
const visite = valeursPassage(reponseInconnue("ZZ-1"), "coach", MAINTENANT);

describe("visits on the main device", () => {
  it("are journalled records of their own table, practice ones apart from the real ones", async () => {
    const { store } = await storeDeTest();
    const ouvrir = () => ({ ok: true as const, valeur: store });
    valeur(await store.upsert(TABLE_ABONNEMENTS, { code_abonne: "ABO-1" }, "awa"));
    valeur(await store.upsert(TABLE_ABONNEMENTS, { code_abonne: "ABO-P" }, "awa", true));
    const reelles = donneesLocales(ouvrir, "coach", false);
    const pratique = donneesLocales(ouvrir, "coach", true);

    const ecrite = valeur(await reelles.enregistrer(visite));
    valeur(await pratique.enregistrer(visite));
    expect(valeur(await store.latest(2)).map((e) => e.cible)).toContain(`${TABLE_PASSAGES}:${ecrite.id}`);

    const lues = valeur(await reelles.lire());
    expect([lues.abonnements.map((a) => a["code_abonne"]), lues.passages.map((p) => p.id)]).toEqual([["ABO-1"], [ecrite.id]]);
    const luesPratique = valeur(await pratique.lire());
    expect([luesPratique.abonnements.map((a) => a["code_abonne"]), luesPratique.passages.map((p) => p.est_formation)]).toEqual([["ABO-P"], [true]]);
  });
});

describe("visits on a collaborator's phone", () => {
  function source(reponse: { ok: boolean; message: string }) {
    const soumettre = vi.fn(async (_mutation: MutationCollaborateur) => reponse);
    const tables = {
      [TABLE_ABONNEMENTS]: [{ id: "a", est_formation: false }, { id: "p", est_formation: true }] as unknown as Enregistrement[],
      [TABLE_PASSAGES]: [] as Enregistrement[],
    };
    const partagee: SourceCollaborateur = { tables: () => tables, soumettre, enAttente: () => false };
    return { partagee, soumettre };
  }

  it("go to the main device as a new record of the visits' table", async () => {
    const { partagee, soumettre } = source({ ok: true, message: "" });
    const ecrite = valeur(await donneesCollaborateur(partagee, () => MAINTENANT).enregistrer(visite));
    const mutation = soumettre.mock.calls[0]?.[0];
    expect(mutation).toMatchObject({ type: "upsert", table: TABLE_PASSAGES, record: { ...visite, version_enregistrement: 1, cree_le: MAINTENANT.toISOString(), est_formation: false } });
    expect(mutation && "base_version" in mutation).toBe(false);
    expect(ecrite.id).toBe(mutation?.type === "upsert" ? mutation.record.id : "");
    expect(valeur(await donneesCollaborateur(partagee).lire()).abonnements.map((a) => a.id)).toEqual(["a"]);
  });

  it("report the main device's refusal", async () => {
    const { partagee } = source({ ok: false, message: "" });
    expect(await donneesCollaborateur(partagee).enregistrer(visite)).toEqual({ ok: false, message: "Passage non enregistré par l'appareil maître." });
  });
});
