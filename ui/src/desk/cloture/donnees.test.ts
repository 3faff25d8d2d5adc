import { describe, expect, it } from "vitest";
import { storeDeTest, valeur } from "../../data/store-de-test";
import type { MutationCollaborateur } from "../../workspace/contrat";
import { bilanJournee } from "./bilan";
import { nouvelleCloture } from "./cloture";
import { donneesCloturesCollaborateur, donneesCloturesLocales, peutCloturerCaisse } from "./donnees";

const J = "15/12/2026";
const cloture = (comptees: number) =>
  nouvelleCloture(
    bilanJournee([{ id: "a", date_operation: J, type_mouvement: "Entrée (Recette salle)", montant_mvt: 2000, mode_paiement: "Espèces", statut: "Encaissée" }], J),
    "e".repeat(64),
    comptees,
    "gerant",
    new Date("2026-12-15T20:00:00.000Z"),
  );

describe("clôtures stockées", () => {
  it("sur l'appareil maître : la clôture et son entrée « CLOTURE_CAISSE » ; clôturer à nouveau demande la version lue", async () => {
    const { store } = await storeDeTest();
    const donnees = donneesCloturesLocales(async () => ({ ok: true, valeur: store }), "gerant");
    expect(await donnees.enregistrer(cloture(2000), null)).toEqual({ ok: true, valeur: undefined });
    const [stockee] = valeur(await donnees.lireClotures());
    expect(stockee).toMatchObject({ id: "cloture-2026-12-15", net: 2000, especes_comptees: 2000, version_enregistrement: 1 });
    const entrees = valeur(await store.latest(10)).filter((e) => e.action === "CLOTURE_CAISSE");
    expect(entrees).toHaveLength(1);
    expect(entrees[0]).toMatchObject({ utilisateur: "gerant", cible: "clotures_caisse:cloture-2026-12-15" });
    expect(JSON.parse(entrees[0]!.details)).toMatchObject({ jour: J, net: 2000, ecart: 0, empreinte: "e".repeat(64) });

    expect((await donnees.enregistrer(cloture(1500), 1)).ok).toBe(true);
    expect(valeur(await donnees.lireClotures())[0]).toMatchObject({ especes_comptees: 1500, version_enregistrement: 2 });
    // A closing written meanwhile elsewhere (version 2 now) is not replaced by one read at version 1.
    expect((await donnees.enregistrer(cloture(900), 1)).ok).toBe(false);
    expect(valeur(await store.latest(20)).filter((e) => e.action === "CLOTURE_CAISSE")).toHaveLength(2);
  });

  it("sur le téléphone d'un gestionnaire : la clôture part comme une fiche de la table des clôtures", async () => {
    const envoyees: MutationCollaborateur[] = [];
    const source = {
      tables: () => ({ clotures_caisse: [] }),
      soumettre: async (mutation: MutationCollaborateur) => {
        envoyees.push(mutation);
        return { ok: true, message: "" };
      },
      enAttente: () => false,
    };
    const donnees = donneesCloturesCollaborateur(source, () => new Date("2026-12-15T20:00:00.000Z"));
    expect((await donnees.enregistrer(cloture(2000), null)).ok).toBe(true);
    expect((await donnees.enregistrer(cloture(1500), 1)).ok).toBe(true);
    expect(envoyees).toMatchObject([
      { type: "upsert", table: "clotures_caisse", record: { id: "cloture-2026-12-15", version_enregistrement: 1, est_formation: false, especes_comptees: 2000 } },
      { type: "upsert", table: "clotures_caisse", base_version: 1, record: { version_enregistrement: 2, especes_comptees: 1500 } },
    ]);
    expect(envoyees[0]).not.toHaveProperty("base_version");
    const [a, b] = envoyees.map((m) => (m.type === "upsert" ? m.record.op_uuid : ""));
    expect(a).toMatch(/^[0-9a-f-]{36}$/);
    expect(b).not.toBe(a);
  });

  it.each([
    [{ peutEcrire: true, peutSupprimer: true }, true],
    [{ peutEcrire: true, peutSupprimer: false }, false],
    [{ peutEcrire: false, peutSupprimer: false }, false],
  ])("droits %j : clôture %s", (droits, attendu) => expect(peutCloturerCaisse(droits)).toBe(attendu));
});
