import { describe, expect, it } from "vitest";
import type { Enregistrement } from "../../data";
import { indexerCartes } from "./cartes";
import { valeursPassage } from "./passages";
import { reponsePour } from "./reponse";
import { deciderSaisie } from "./saisie";

const MAINTENANT = new Date(2026, 11, 10, 18, 0);

const meta = (id: string) => ({ id, op_uuid: id, version_enregistrement: 1, cree_le: "", modifie_le: "", est_exemple: false, est_formation: false });
const abonnement = (id: string, code: string, nom: string): Enregistrement => ({
  ...meta(id),
  code_abonne: code,
  nom_client: nom,
  date_echeance: "31/12/2026",
  montant_attendu: 1000,
  montant_verse: 1000,
});
const index = indexerCartes([abonnement("a", "ABO-1", "Awa Okemba"), abonnement("b", "ABO-2", "Awa Ngoma"), abonnement("c", "AWA", "Carte Nommée")]);

function passageDe(code: string, minutesAvant: number): Enregistrement {
  const quand = new Date(MAINTENANT.getTime() - minutesAvant * 60_000);
  return { ...meta(`p-${code}`), ...valeursPassage(reponsePour(index.parCode.get(code), code, quand, "FCFA"), "coach", quand) };
}

const decider = (saisie: string, passages: Enregistrement[] = []) => deciderSaisie({ index, passages, saisie, maintenant: MAINTENANT, devise: "FCFA" });

describe("one Enter at the door", () => {
  it.each([
    ["a card number", "ABO-1", "reponse", "vert"],
    ["a card whose number is also a name", "awa", "reponse", "vert"],
    ["an unknown number", "ABO-404", "reponse", "rouge"],
    ["a name nobody has", "Zoé", "reponse", "rouge"],
  ])("%s gives an answer", (_cas, saisie, type, ton) => {
    const decision = decider(saisie);
    expect([decision.type, decision.type === "reponse" && decision.reponse.ton]).toEqual([type, ton]);
  });

  it("a name shared by several members offers them to pick", () => {
    const decision = decider("okemba");
    expect(decision.type === "choix" && decision.membres.map((m) => m.id)).toEqual(["a"]);
  });

  it("nothing typed does nothing", () => {
    expect(decider("   ").type).toBe("vide");
  });

  it.each([
    ["the same card a minute later", "abo-1", [passageDe("ABO-1", 1)], true],
    ["the same card three minutes later", "ABO-1", [passageDe("ABO-1", 3)], false],
    ["another card", "ABO-2", [passageDe("ABO-1", 1)], false],
    ["an unknown card shown twice", "ZZ-9", [passageDe("ZZ-9", 1)], true],
    ["a card let in after its refusal a minute ago", "ABO-1", [{ ...passageDe("ABO-1", 1), admis: false }], false],
  ])("%s is %s already counted", (_cas, saisie, passages, compte) => {
    const decision = decider(saisie, passages);
    expect(decision.type === "reponse" && decision.dejaCompte !== undefined).toBe(compte);
  });
});
