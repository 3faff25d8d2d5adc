import { describe, expect, it } from "vitest";
import { actionsFiche, actionsSelection, entreesMenuLigne, outilsListe, type Droits } from "./actions";

const rien = () => undefined;
const TOUT = { ouvrir: rien, modifier: rien, supprimer: rien, whatsapp: rien, apercu: rien, imprimer: rien };
const ROLES: readonly [string, Droits, string[], string[], string[]][] = [
  [
    "propriétaire",
    { peutEcrire: true, peutSupprimer: true },
    ["ouvrir", "modifier", "apercu", "imprimer", "supprimer"],
    ["supprimer", "modifier", "whatsapp", "imprimer", "apercu"],
    ["Supprimer (3)", "PDF / Imprimer la sélection (3)", "Imprimer"],
  ],
  ["opérateur", { peutEcrire: true, peutSupprimer: false }, ["ouvrir", "modifier", "apercu", "imprimer"], ["modifier", "whatsapp", "imprimer", "apercu"], ["PDF / Imprimer la sélection (3)", "Imprimer"]],
  // Documents only read: a reader prints and previews too.
  ["lecteur", { peutEcrire: false, peutSupprimer: false }, ["ouvrir", "apercu", "imprimer"], ["whatsapp", "imprimer", "apercu"], ["PDF / Imprimer la sélection (3)", "Imprimer"]],
];

describe("boutons selon les droits", () => {
  it.each(ROLES)("%s", (_role, droits, menu, fiche, selection) => {
    expect(entreesMenuLigne(droits, TOUT).map((a) => a.id)).toEqual(menu);
    expect(actionsFiche(droits, TOUT).map((a) => a.id)).toEqual(fiche);
    expect(actionsSelection(droits, 3, TOUT).map((a) => a.libelle)).toEqual(selection);
  });
});

describe("reçu d'un paiement", () => {
  it("is offered, to every role, only when the record has a receipt action", () => {
    const lecteur = { peutEcrire: false, peutSupprimer: false };
    const recu = () => undefined;
    expect(entreesMenuLigne(lecteur, { ...TOUT, recu }).map((a) => a.id)).toEqual(["ouvrir", "recu", "apercu", "imprimer"]);
    expect(actionsFiche(lecteur, { ...TOUT, recu }).map((a) => [a.id, a.libelle])).toEqual([
      ["recu", "Reçu"],
      ["whatsapp", "WhatsApp"],
      ["imprimer", "Imprimer"],
      ["apercu", "Aperçu & PDF A4"],
    ]);
    expect(actionsFiche(lecteur, { ...TOUT, recu: undefined }).map((a) => a.id)).not.toContain("recu");
  });
});

describe("renewal of a subscription", () => {
  it.each([
    ["a writer", { peutEcrire: true, peutSupprimer: false }, ["modifier", "renouveler", "whatsapp", "imprimer", "apercu"]],
    ["a reader", { peutEcrire: false, peutSupprimer: false }, ["whatsapp", "imprimer", "apercu"]],
  ])("is offered to %s only when the record has one", (_cas, droits, attendus) => {
    expect(actionsFiche(droits, { ...TOUT, renouveler: rien }).map((a) => a.id)).toEqual(attendus);
    expect(actionsFiche(droits, TOUT).map((a) => a.id)).not.toContain("renouveler");
  });
});

describe("outils de la liste", () => {
  const outils = (nombreVisibles: number, personnalisations: number | null, peutEcrire = true) =>
    outilsListe({
      nombreVisibles,
      csv: { peutEcrire, importEnCours: false, exporter: rien, importer: rien },
      alignement: personnalisations === null ? null : { personnalisations, actif: false, basculer: rien },
      documentListe: rien,
      ficheVierge: rien,
    }).map((o) => [o.libelle, o.desactivee === true]);

  it.each([
    ["desktop, no custom layout", 2, 0, true, [["Importer CSV", false], ["CSV", false], ["Alignement", false], ["PDF / Imprimer la liste", false], ["Fiche vierge papier", false]]],
    ["desktop, three custom entries", 2, 3, true, [["Importer CSV", false], ["CSV", false], ["Alignement (3)", false], ["PDF / Imprimer la liste", false], ["Fiche vierge papier", false]]],
    ["phone, empty list", 0, null, true, [["Importer CSV", false], ["CSV", true], ["PDF / Imprimer la liste", true], ["Fiche vierge papier", false]]],
    ["reader", 2, null, false, [["CSV", false], ["PDF / Imprimer la liste", false], ["Fiche vierge papier", false]]],
  ] as const)("%s", (_cas, nombre, personnalisations, peutEcrire, attendus) => {
    expect(outils(nombre, personnalisations, peutEcrire)).toEqual(attendus);
  });
});
