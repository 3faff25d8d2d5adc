import { describe, expect, it } from "vitest";
import type { Enregistrement } from "../../data";
import { indexerCartes, membresNommes, normaliserCode } from "./cartes";
import { prenomDe } from "./prenom";
import { reponsePour, RESULTATS } from "./reponse";

// 10 December 2026, evening, local time.
const MAINTENANT = new Date(2026, 11, 10, 19, 30);

function abonnement(valeurs: Record<string, unknown>): Enregistrement {
  return {
    id: String(valeurs["code_abonne"] ?? "x"),
    op_uuid: "op",
    version_enregistrement: 1,
    cree_le: "2026-11-01T10:00:00.000Z",
    modifie_le: "2026-11-01T10:00:00.000Z",
    est_exemple: false,
    est_formation: false,
    code_abonne: "ABO-1",
    nom_client: "M. Arsène Mabiala",
    date_echeance: "31/12/2026",
    montant_attendu: 15000,
    montant_verse: 15000,
    statut: "Actif à jour",
    ...valeurs,
  };
}

describe("the answer at the door", () => {
  it.each([
    ["paid and far from its end", {}, "vert", RESULTATS.valide, "Bienvenue Arsène — abonnement valable jusqu'au 31/12/2026", []],
    ["ending in five days", { date_echeance: "15/12/2026" }, "orange", RESULTATS.aRenouveler, "Bienvenue Arsène — abonnement valable jusqu'au 15/12/2026", ["Expire dans 5 jour(s)"]],
    ["six days left is still green", { date_echeance: "16/12/2026" }, "vert", RESULTATS.valide, "Bienvenue Arsène — abonnement valable jusqu'au 16/12/2026", []],
    ["ending tonight", { date_echeance: "10/12/2026" }, "orange", RESULTATS.aRenouveler, "Bienvenue Arsène — abonnement valable jusqu'au 10/12/2026", ["Expire aujourd'hui"]],
    ["with a balance", { montant_verse: 10000 }, "orange", RESULTATS.soldeDu, "Bienvenue Arsène — abonnement valable jusqu'au 31/12/2026", ["Solde dû : 5\u00A0000 FCFA"]],
    [
      "ending soon with a balance",
      { date_echeance: "12/12/2026", montant_verse: "12 000" },
      "orange",
      RESULTATS.aRenouveler,
      "Bienvenue Arsène — abonnement valable jusqu'au 12/12/2026",
      ["Expire dans 2 jour(s)", "Solde dû : 3\u00A0000 FCFA"],
    ],
    ["overpaid", { montant_verse: 20000 }, "vert", RESULTATS.valide, "Bienvenue Arsène — abonnement valable jusqu'au 31/12/2026", []],
    ["ended yesterday", { date_echeance: "09/12/2026" }, "rouge", RESULTATS.expire, "Abonnement expiré le 09/12/2026", ["M. Arsène Mabiala"]],
    [
      "ended and unpaid",
      { date_echeance: "30/11/2026", montant_verse: 0 },
      "rouge",
      RESULTATS.expire,
      "Abonnement expiré le 30/11/2026",
      ["M. Arsène Mabiala", "Solde dû : 15\u00A0000 FCFA"],
    ],
    ["without a readable end date", { date_echeance: "bientôt" }, "rouge", RESULTATS.expire, "Abonnement expiré", ["M. Arsène Mabiala"]],
    ["suspended although paid", { statut: "Suspendu" }, "rouge", RESULTATS.suspendu, "Abonnement suspendu", ["M. Arsène Mabiala"]],
  ])("%s", (_cas, valeurs, ton, resultat, titre, details) => {
    const reponse = reponsePour(abonnement(valeurs), "abo-1", MAINTENANT, "FCFA");
    expect([reponse.ton, reponse.resultat, reponse.titre, reponse.details]).toEqual([ton, resultat, titre, details]);
    expect(reponse.du > 0).toBe(details.some((d) => d.startsWith("Solde dû")));
    expect(reponse.code).toBe("ABO-1");
  });

  it("tells an unknown card, with what was read", () => {
    const reponse = reponsePour(undefined, "XYZ-9", MAINTENANT, "FCFA");
    expect([reponse.ton, reponse.resultat, reponse.titre, reponse.details, reponse.nom]).toEqual(["rouge", RESULTATS.inconnue, "Carte inconnue", ["XYZ-9"], ""]);
  });

  it("writes amounts in the organisation's currency", () => {
    expect(reponsePour(abonnement({ montant_verse: 0 }), "ABO-1", MAINTENANT, "GNF").details).toEqual(["Solde dû : 15\u00A0000 GNF"]);
  });
});

describe("finding the card", () => {
  const index = indexerCartes([
    abonnement({ id: "ancien", code_abonne: "FIT-ABO-007", date_echeance: "30/11/2026" }),
    abonnement({ id: "renouvele", code_abonne: "fit-abo-007 ", date_echeance: "31/12/2026" }),
    abonnement({ id: "autre", code_abonne: "FIT-ABO-008", nom_client: "Mme Grâce Nkounkou" }),
    abonnement({ id: "sans-carte", code_abonne: "", nom_client: "Grâce Sans Carte" }),
  ]);

  it.each([
    ["FIT-ABO-007", "renouvele"],
    [" fit-abo-007\t", "renouvele"],
    ["FIT-ABO- 008", "autre"],
    ["FIT-ABO-009", undefined],
  ])("reads %j as the subscription ending last", (saisie, id) => {
    expect(index.parCode.get(normaliserCode(saisie))?.id).toBe(id);
  });

  it.each([
    ["grace", ["autre"]],
    ["NKOUNKOU grâce", ["autre"]],
    ["arsene", ["renouvele"]],
    ["m", ["renouvele", "autre"]],
    ["007", []],
    ["", []],
  ])("offers the members named %j, one per card", (saisie, ids) => {
    expect(membresNommes(index, saisie).map((a) => a.id)).toEqual(ids);
  });
});

describe("the first name a coach calls", () => {
  it.each([
    ["M. Arsène Mabiala", "Arsène"],
    ["Mme Grâce Nkounkou", "Grâce"],
    ["MABIALA Arsène", "Arsène"],
    ["Mlle Awa", "Awa"],
    ["NGOMA", "NGOMA"],
    ["  Jean-Pierre  Okemba ", "Jean-Pierre"],
    ["", ""],
  ])("%j → %j", (nom, prenom) => {
    expect(prenomDe(nom)).toBe(prenom);
  });
});
