import { createHash } from "node:crypto";
import { describe, expect, it } from "vitest";
import { bilanJournee } from "./bilan";
import { avertissementJourneeCloturee, changementsDepuisCloture, idCloture, lireCloture, nouvelleCloture, texteEcart } from "./cloture";
import { empreinteJournee, texteEmpreinte } from "./empreinte";

const J = "15/12/2026";
const base = [
  { id: "b", date_operation: J, type_mouvement: "Entrée (Recette salle)", rubrique_caisse: "Séance à la journée", client_ou_tiers: "Client de passage", montant_mvt: 1500, mode_paiement: "Espèces", statut: "Encaissée", version_enregistrement: 1 },
  { id: "a", date_operation: J, type_mouvement: "Entrée (Recette salle)", rubrique_caisse: "Vente eau fraîche & Jus", client_ou_tiers: "Frigo", montant_mvt: 500, mode_paiement: "Mobile Money", statut: "Encaissée", version_enregistrement: 3 },
  { id: "c", date_operation: "14/12/2026", type_mouvement: "Sortie (Charge / Coach)", montant_mvt: 9000, mode_paiement: "Espèces", statut: "Réglée" },
];
const avec = (id: string, champs: Record<string, unknown>) => base.map((o) => (o.id === id ? { ...o, ...champs } : o));

describe("empreinte des opérations du jour", () => {
  it("est le SHA-256 du texte des opérations du jour, dans l'ordre des identifiants", async () => {
    const texte = texteEmpreinte(base, J);
    expect(texte.split("\n").map((l) => JSON.parse(l)[0])).toEqual(["a", "b"]);
    expect(await empreinteJournee(base, J)).toBe(createHash("sha256").update(texte, "utf8").digest("hex"));
  });

  const cas: { nom: string; operations: Record<string, unknown>[]; change: boolean }[] = [
    { nom: "ordre de lecture différent", operations: [...base].reverse(), change: false },
    { nom: "réenregistrée telle quelle (version, heure)", operations: avec("a", { version_enregistrement: 4, modifie_le: "2026-12-15T20:00:00.000Z" }), change: false },
    { nom: "opération d'un autre jour modifiée", operations: avec("c", { montant_mvt: 1 }), change: false },
    { nom: "montant modifié", operations: avec("a", { montant_mvt: 600 }), change: true },
    { nom: "client modifié, totaux égaux", operations: avec("b", { client_ou_tiers: "M. Okemba" }), change: true },
    { nom: "opération supprimée", operations: base.filter((o) => o.id !== "a"), change: true },
    { nom: "opération ajoutée au jour", operations: [...base, { id: "d", date_operation: J, montant_mvt: 0 }], change: true },
    { nom: "annulée après coup", operations: avec("b", { statut: "Annulée" }), change: true },
  ];
  it.each(cas)("$nom", async ({ operations, change }) => {
    expect((await empreinteJournee(operations, J)) !== (await empreinteJournee(base, J))).toBe(change);
  });
});

describe("clôture et changements depuis", () => {
  const maintenant = new Date("2026-12-15T20:04:00.000Z");
  async function cloturer(operations: Record<string, unknown>[], comptees: number | null) {
    return nouvelleCloture(bilanJournee(operations, J), await empreinteJournee(operations, J), comptees, "caisse", maintenant);
  }

  it("garde les totaux, l'écart de caisse et l'empreinte, relus tels quels", async () => {
    const cloture = await cloturer(base, 1000);
    expect(cloture).toMatchObject({ id: "cloture-2026-12-15", jour: J, entrees: 2000, sorties: 0, net: 2000, tickets: 2, annulees: 0, especes_comptees: 1000, ecart: -500 });
    expect(lireCloture(JSON.parse(JSON.stringify(cloture)))).toEqual(cloture);
    expect(idCloture("2026-12-15")).toBe(cloture.id);
  });

  it.each([
    { ecart: -2000, texte: "Écart : −2\u00a0000 FCFA" },
    { ecart: 500, texte: "Écart : +500 FCFA" },
    { ecart: 0, texte: "Écart : 0 FCFA" },
  ])("$texte", ({ ecart, texte }) => expect(texteEcart(ecart, "FCFA")).toBe(texte));

  const cas: { nom: string; operations: Record<string, unknown>[]; changements: string[] }[] = [
    { nom: "rien", operations: [...base].reverse(), changements: [] },
    { nom: "montant", operations: avec("a", { montant_mvt: 2500 }), changements: ["Mobile Money, entrées : 500 FCFA à la clôture, 2\u00a0500 FCFA maintenant", "Solde net : 2\u00a0000 FCFA à la clôture, 4\u00a0000 FCFA maintenant"] },
    { nom: "mode", operations: avec("b", { mode_paiement: "Virement" }), changements: ["Espèces, entrées : 1\u00a0500 FCFA à la clôture, 0 FCFA maintenant", "Virement, entrées : 0 FCFA à la clôture, 1\u00a0500 FCFA maintenant"] },
    { nom: "suppression", operations: base.filter((o) => o.id !== "b"), changements: ["Espèces, entrées : 1\u00a0500 FCFA à la clôture, 0 FCFA maintenant", "Solde net : 2\u00a0000 FCFA à la clôture, 500 FCFA maintenant", "Tickets : 2 à la clôture, 1 maintenant"] },
    { nom: "annulation", operations: avec("a", { statut: "Annulée" }), changements: ["Mobile Money, entrées : 500 FCFA à la clôture, 0 FCFA maintenant", "Solde net : 2\u00a0000 FCFA à la clôture, 1\u00a0500 FCFA maintenant", "Tickets : 2 à la clôture, 1 maintenant", "Annulées : 0 à la clôture, 1 maintenant"] },
    { nom: "client seul", operations: avec("b", { client_ou_tiers: "M. Okemba" }), changements: ["Opérations modifiées, totaux inchangés"] },
  ];
  it.each(cas)("$nom", async ({ operations, changements }) => {
    const cloture = await cloturer(base, null);
    expect(changementsDepuisCloture(cloture, bilanJournee(operations, J), await empreinteJournee(operations, J), "FCFA")).toEqual(changements);
  });

  it("avertit avant de toucher une journée clôturée", async () => {
    const fuseau = process.env["TZ"];
    process.env["TZ"] = "Africa/Brazzaville";
    try {
      expect(avertissementJourneeCloturee(await cloturer(base, null))).toBe(
        "Journée clôturée le 15/12/2026 à 21:04 par caisse : la modification sera signalée",
      );
    } finally {
      if (fuseau === undefined) delete process.env["TZ"];
      else process.env["TZ"] = fuseau;
    }
  });
});
