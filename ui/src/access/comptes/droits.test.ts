import { describe, expect, it } from "vitest";
import { droitsDe, libelleRole } from "./droits";

describe("rights table", () => {
  it.each([
    ["proprietaire", "Propriétaire", [true, true, true, true, true]],
    ["gestionnaire", "Gestionnaire", [true, true, false, false, true]],
    ["operateur", "Opérateur", [true, false, false, false, false]],
    ["lecteur", "Lecteur", [false, false, false, false, false]],
    ["admin", "Lecteur", [false, false, false, false, false]],
    ["Proprietaire", "Lecteur", [false, false, false, false, false]],
    [undefined, "Lecteur", [false, false, false, false, false]],
    ["toString", "Lecteur", [false, false, false, false, false]],
  ])("%s is labelled %s with its rights", (role, libelle, [ecrire, supprimer, equipe, parametres, audit]) => {
    expect(libelleRole(role)).toBe(libelle);
    expect(droitsDe(role)).toEqual({
      peutEcrire: ecrire,
      peutSupprimer: supprimer,
      peutGererEquipe: equipe,
      peutGererParametres: parametres,
      peutVoirAudit: audit,
    });
  });

  it("hands out copies that cannot change the table", () => {
    droitsDe("lecteur").peutEcrire = true;
    expect(droitsDe("lecteur").peutEcrire).toBe(false);
  });
});
