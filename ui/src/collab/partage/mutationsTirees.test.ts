import { describe, expect, it } from "vitest";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { appliquerMutations } from "./mutationsTirees";

const cloture = {
  id: "cloture-2026-12-15",
  jour: "15/12/2026",
  cloture_le: "2026-12-15T20:00:00.000Z",
  cloture_par: "gerant",
  modes: [{ mode: "Espèces", entrees: 2000, sorties: 0, net: 2000 }],
  entrees: 2000,
  sorties: 0,
  net: 2000,
  tickets: 1,
  annulees: 0,
  especes_comptees: 2000,
  ecart: 0,
  empreinte: "e".repeat(64),
  version_enregistrement: 1,
};

describe("changements tirés du Wi-Fi", () => {
  it("journalise une clôture faite sur un téléphone comme sur l'appareil maître, une seule fois", async () => {
    const { store } = await storeDeTest();
    const mutation = { type: "upsert", table: "clotures_caisse", op_uuid: "op-cloture-1", utilisateur: "gerant", record: cloture };
    const vente = { type: "upsert", table: "caisse_salle_fitness", op_uuid: "op-vente-1", utilisateur: "caisse", record: { id: "v1", montant_mvt: 2000 } };
    expect(await appliquerMutations(store, [mutation, vente])).toBe(2);
    await appliquerMutations(store, [mutation]);
    const entrees = valeur(await store.latest(20)).filter((e) => e.action === "CLOTURE_CAISSE");
    expect(entrees).toHaveLength(1);
    expect(entrees[0]).toMatchObject({ utilisateur: "gerant", cible: "clotures_caisse:cloture-2026-12-15" });
    expect(JSON.parse(entrees[0]!.details)).toMatchObject({ jour: "15/12/2026", net: 2000, empreinte: "e".repeat(64) });
  });

  it("journalise une relance WhatsApp envoyée d'un téléphone au nom du coach, une seule fois", async () => {
    const { store } = await storeDeTest();
    const relance = { id: "rel-1", abonnement_id: "abo-paul", nom_client: "M. Paul Parti", genre: "expiration", compte: "awa", relance_le: "2026-12-15T08:00:00.000Z" };
    const mutation = { type: "upsert", table: "relances", op_uuid: "op-relance-1", utilisateur: "awa", record: relance };
    expect(await appliquerMutations(store, [mutation])).toBe(1);
    await appliquerMutations(store, [mutation]);
    const entrees = valeur(await store.latest(20)).filter((e) => e.action === "RELANCE_WHATSAPP");
    expect(entrees).toHaveLength(1);
    expect(entrees[0]).toMatchObject({ utilisateur: "awa", cible: "abonnes_salle_fitness:abo-paul", details: "relances:rel-1 genre=expiration" });
  });
});
