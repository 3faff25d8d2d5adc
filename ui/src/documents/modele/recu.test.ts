import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, moduleParId, type DefinitionModule, type ValeursEnregistrement } from "../../data";
import { CLE_FORMAT_RECU, choisirFormatRecu, lireFormatRecu } from "./formatRecu";
import { magasinMemoire } from "./magasin-de-test";
import { MENTION_EXEMPLE_RECU, clePaiement, composerRecu, estPaiement } from "./recu";
import { ABONNEMENT_ACOMPTE } from "./recu-de-test";

const CAISSE = moduleParId("module5") as DefinitionModule;
const ABONNEMENTS = moduleParId("module1") as DefinitionModule;
const MACHINES = moduleParId("module4") as DefinitionModule;
const STRUCTURE = { ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Salle Olympe" };

const ENTREE: ValeursEnregistrement = {
  id: "c1",
  numero_ticket: "CAI-0042",
  date_operation: "14/12/2026",
  type_mouvement: "Entrée (Recette salle)",
  rubrique_caisse: "Séance à la journée",
  client_ou_tiers: "Mme Grâce Nkounkou",
  montant_mvt: "15 000",
  mode_paiement: "Mobile Money",
  statut: "Encaissée",
  observations: "note interne",
};

function recu(module: DefinitionModule, enregistrement: ValeursEnregistrement) {
  return composerRecu({ module, enregistrement, structure: STRUCTURE, devise: "FCFA", numero: "2026-000123", format: "A5", date: "15/12/2026" });
}

const lignes = (r: ReturnType<typeof recu>) => Object.fromEntries((r?.lignes ?? []).map((l) => [l.libelle, l.valeur]));

describe("which records are payments", () => {
  it.each<[string, DefinitionModule, ValeursEnregistrement, boolean]>([
    ["a cash entry", CAISSE, ENTREE, true],
    ["a cash exit", CAISSE, { ...ENTREE, type_mouvement: "Sortie (Charge / Coach)" }, false],
    ["a cancelled entry", CAISSE, { ...ENTREE, statut: "Annulée" }, false],
    ["an entry of 0", CAISSE, { ...ENTREE, montant_mvt: 0 }, false],
    ["a subscription with money paid", ABONNEMENTS, ABONNEMENT_ACOMPTE, true],
    ["a subscription with nothing paid", ABONNEMENTS, { ...ABONNEMENT_ACOMPTE, montant_verse: "" }, false],
    ["a machine", MACHINES, { id: "m1" }, false],
  ])("%s", (_cas, module, enregistrement, attendu) => {
    expect(estPaiement(module, enregistrement)).toBe(attendu);
    expect(recu(module, enregistrement) !== null).toBe(attendu);
  });
});

describe("the receipt of a payment", () => {
  it("names the cash entry's payer, purpose, mode and amount in figures and words, and leaves internal notes out", () => {
    const r = recu(CAISSE, ENTREE);
    expect(r?.titre).toBe("Reçu n° 2026-000123");
    expect(r?.document).toMatchObject({ titre: "Reçu n° 2026-000123", reference: "2026-000123", dateDocument: "15/12/2026", signable: true });
    expect(r?.document.structure.nomOrganisme).toBe("Salle Olympe");
    expect(lignes(r)).toEqual({
      "Reçu de": "Mme Grâce Nkounkou",
      Objet: "Séance à la journée",
      "Date du paiement": "14/12/2026",
      "Mode de paiement": "Mobile Money",
      "Réf. opération": "CAI-0042",
      "Montant payé": "15\u00a0000 FCFA",
    });
    expect(r?.montant).toBe("15\u00a0000 FCFA");
    expect(r?.enLettres).toBe("Quinze mille francs CFA");
    expect(JSON.stringify(r)).not.toContain("note interne");
  });

  it.each<[string, unknown, string, string]>([
    ["part paid", 13500, "Reste à payer", "11\u00a0500 FCFA"],
    ["paid in full", 25000, "Reste à payer", "0 FCFA (soldé)"],
    ["overpaid", 30000, "Trop-perçu", "5\u00a0000 FCFA"],
  ])("gives a subscription's period and what is left, %s", (_cas, verse, libelle, valeur) => {
    const r = recu(ABONNEMENTS, { ...ABONNEMENT_ACOMPTE, montant_verse: verse });
    expect(lignes(r)).toMatchObject({
      "Reçu de": "M. Clarence Mbemba",
      Objet: "Abonnement Mensuel Muscu + Cardio",
      Période: "du 01/12/2026 au 31/12/2026",
      [libelle]: valeur,
    });
  });

  it("marks a sample and a practice payment", () => {
    expect(recu(CAISSE, { ...ENTREE, est_exemple: true })?.mention).toBe(MENTION_EXEMPLE_RECU);
    expect(recu(CAISSE, ENTREE)?.mention).toBeUndefined();
    expect(recu(CAISSE, { ...ENTREE, est_formation: true })?.document.entrainement).toBe(true);
  });

  it("keys a payment's number by its table and id", () => {
    expect(clePaiement(CAISSE, ENTREE)).toBe("caisse_salle_fitness:c1");
  });
});

describe("the receipt paper", () => {
  it("is A5 until 80 mm is chosen, and an unknown stored value reads as A5", () => {
    const { magasin, contenu, mettreEnPanne } = magasinMemoire();
    expect(lireFormatRecu(magasin)).toBe("A5");
    choisirFormatRecu("80mm", magasin);
    expect(lireFormatRecu(magasin)).toBe("80mm");
    contenu.set(CLE_FORMAT_RECU, "A3");
    expect(lireFormatRecu(magasin)).toBe("A5");
    mettreEnPanne();
    expect(lireFormatRecu(magasin)).toBe("A5");
    expect(choisirFormatRecu("80mm", magasin)).toBe("80mm");
  });
});
