import { describe, expect, it } from "vitest";
import { actionsFiche, actionsSelection, entreesMenuLigne, type Droits } from "./actions";

const rien = () => undefined;
const ROLES: readonly [string, Droits, string[], string[], string[]][] = [
  ["propriétaire", { peutEcrire: true, peutSupprimer: true }, ["ouvrir", "modifier", "supprimer"], ["supprimer", "modifier"], ["Supprimer (3)"]],
  ["opérateur", { peutEcrire: true, peutSupprimer: false }, ["ouvrir", "modifier"], ["modifier"], []],
  ["lecteur", { peutEcrire: false, peutSupprimer: false }, ["ouvrir"], [], []],
];

describe("boutons selon les droits", () => {
  it.each(ROLES)("%s", (_role, droits, menu, fiche, selection) => {
    expect(entreesMenuLigne(droits, { ouvrir: rien, modifier: rien, supprimer: rien }).map((a) => a.id)).toEqual(menu);
    expect(actionsFiche(droits, { modifier: rien, supprimer: rien }).map((a) => a.id)).toEqual(fiche);
    expect(actionsSelection(droits, 3, { supprimer: rien }).map((a) => a.libelle)).toEqual(selection);
  });
});
