import { describe, expect, it } from "vitest";
import { encaisser, renouveler } from "./paiements";

const fiche = {
  id: "abo-1",
  version_enregistrement: 3,
  code_abonne: "ABO-2026-0001",
  nom_client: "Awa K.",
  formule_gym: "Mensuel Muscu + Cardio",
  date_debut: "01/12/2026",
  date_echeance: "31/12/2026",
  montant_attendu: 15000,
  montant_verse: 10000,
  reste_a_payer: 5000,
  statut: "Acompte versé",
};
const maintenant = new Date("2026-12-28T10:00:00.1234Z");
const periode = { debut: "01/01/2027", fin: "31/01/2027", mode: "Mobile Money", date: "28/12/2026", maintenant };

describe("a renewal", () => {
  it.each([
    ["paid in full with the old balance", 20000, { montant_attendu: 20000, montant_verse: 20000, reste_a_payer: 0, statut: "Actif à jour" }, 20000],
    ["on a deposit", 8000, { montant_attendu: 20000, montant_verse: 8000, reste_a_payer: 12000, statut: "Acompte versé" }, 8000],
    ["with nothing paid now", 0, { montant_attendu: 20000, montant_verse: 0, reste_a_payer: 20000, statut: "Acompte versé" }, null],
  ])("%s", (_cas, paye, attendu, caisse) => {
    const r = renouveler(fiche, { ...periode, tarif: "15 000", paye });
    if (!r.ok) throw new Error(r.message);
    expect(r.valeur.abonnement).toMatchObject({
      ...attendu,
      id: "abo-1",
      version_enregistrement: 3,
      code_abonne: "ABO-2026-0001",
      date_debut: "01/01/2027",
      date_echeance: "31/01/2027",
    });
    expect(r.valeur.caisse?.["montant_mvt"] ?? null).toBe(caisse);
    if (caisse !== null) {
      expect(r.valeur.caisse).toEqual({
        numero_ticket: "CAI-2026-0123",
        date_operation: "28/12/2026",
        type_mouvement: "Entrée (Recette salle)",
        rubrique_caisse: "Abonnement mensuel",
        client_ou_tiers: "Awa K.",
        montant_mvt: caisse,
        mode_paiement: "Mobile Money",
        statut: "Encaissée",
        observations: "Renouvellement Mensuel Muscu + Cardio du 01/01/2027 au 31/01/2027 — carte ABO-2026-0001",
      });
    }
  });

  it.each([
    [{ tarif: "", paye: 0 }, "Tarif formule : saisissez un montant (0 ou plus)."],
    [{ tarif: 15000, paye: -1 }, "Montant payé : saisissez un montant (0 ou plus)."],
    [{ tarif: 15000, paye: 20001 }, "Le montant payé dépasse ce qui est dû (20\u00a0000 FCFA)."],
    [{ tarif: 15000, paye: 1, mode: "Chèque" }, "Choisissez le mode de paiement."],
  ])("refuses %o", (saisie, message) => {
    expect(renouveler(fiche, { ...periode, ...saisie })).toEqual({ ok: false, message });
  });
});

describe("a payment toward the balance", () => {
  it.each([
    ["the whole balance", 5000, { montant_verse: 15000, reste_a_payer: 0, statut: "Actif à jour" }],
    ["part of it", 2000, { montant_verse: 12000, reste_a_payer: 3000, statut: "Acompte versé" }],
  ])("%s", (_cas, montant, attendu) => {
    const r = encaisser(fiche, { montant, mode: "Espèces", date: "28/12/2026", maintenant });
    if (!r.ok) throw new Error(r.message);
    expect(r.valeur.abonnement).toMatchObject({ ...attendu, date_echeance: "31/12/2026" });
    expect(r.valeur.caisse).toMatchObject({ montant_mvt: montant, mode_paiement: "Espèces", observations: "Règlement du solde — carte ABO-2026-0001" });
  });

  it("keeps a status someone set by hand", () => {
    const r = encaisser({ ...fiche, statut: "Expiré" }, { montant: 5000, mode: "Espèces", date: "28/12/2026" });
    expect(r.ok && r.valeur.abonnement["statut"]).toBe("Expiré");
  });

  it.each([
    [0, "Montant encaissé : saisissez un montant supérieur à 0."],
    [5001, "Le montant dépasse le solde dû (5\u00a0000 FCFA)."],
  ])("refuses %d", (montant, message) => {
    expect(encaisser(fiche, { montant, mode: "Espèces", date: "28/12/2026" })).toEqual({ ok: false, message });
  });
});
