import { describe, expect, it } from "vitest";
import type { Enregistrement } from "../../data";
import { derniersPassages, nombreEntreesDuJour, passageRecent, passagesDuJour, valeursPassage } from "./passages";
import { reponseInconnue, type ReponsePointage } from "./reponse";

const MAINTENANT = new Date(2026, 11, 10, 18, 0, 0);

function passage(id: string, minutesAvant: number, valeurs: Record<string, unknown> = {}): Enregistrement {
  const quand = new Date(MAINTENANT.getTime() - minutesAvant * 60_000);
  return {
    id,
    op_uuid: id,
    version_enregistrement: 1,
    cree_le: quand.toISOString(),
    modifie_le: quand.toISOString(),
    est_exemple: false,
    est_formation: false,
    ...valeursPassage(reponseVerte, "coach", quand),
    ...valeurs,
  };
}

const reponseVerte: ReponsePointage = { ton: "vert", resultat: "Valide", titre: "", details: [], code: "ABO-1", nom: "Arsène", du: 0, abonnement: undefined };

describe("a visit as stored", () => {
  it("keeps time, card, member, result, account, and whether the member went in", () => {
    const valeurs = valeursPassage({ ...reponseVerte, ton: "orange", resultat: "Solde dû" }, "coach", MAINTENANT);
    expect(valeurs).toEqual({
      horodatage: MAINTENANT.toISOString(),
      date_passage: "10/12/2026",
      heure: "18:00",
      code_abonne: "ABO-1",
      nom_client: "Arsène",
      resultat: "Solde dû",
      admis: true,
      compte: "coach",
      abonnement_id: "",
    });
    expect(valeursPassage(reponseInconnue("ZZ"), "coach", MAINTENANT).admis).toBe(false);
  });
});

describe("a second scan of the same card", () => {
  it.each([
    ["a minute later", [passage("a", 1)], "ABO-1", true, "a"],
    ["typed in lower case", [passage("a", 1)], "abo-1", true, "a"],
    ["just under two minutes", [passage("a", 1.99)], "ABO-1", true, "a"],
    ["two minutes later", [passage("a", 2)], "ABO-1", true, undefined],
    ["of another card", [passage("a", 1, { code_abonne: "ABO-2" })], "ABO-1", true, undefined],
    ["refused again", [passage("a", 0.5, { admis: false, resultat: "Expiré" })], "ABO-1", false, "a"],
    ["let in once paid, after a refusal", [passage("a", 0.5, { admis: false, resultat: "Expiré" })], "ABO-1", true, undefined],
    ["stamped later by a device whose clock runs ahead", [passage("a", -1)], "ABO-1", true, undefined],
  ])("%s", (_cas, passages, code, admis, attendu) => {
    expect(passageRecent(passages, code, admis, MAINTENANT)?.id).toBe(attendu);
  });
});

describe("the day's visits", () => {
  const passages = [
    passage("matin", 600),
    passage("hier", 24 * 60),
    passage("soir", 5),
    passage("refus", 10, { admis: false, resultat: "Expiré" }),
    passage("midi", 360, { code_abonne: "ABO-2" }),
  ];

  it("lists today's newest first and counts those let in", () => {
    expect(passagesDuJour(passages, MAINTENANT).map((p) => p.id)).toEqual(["soir", "refus", "midi", "matin"]);
    expect(nombreEntreesDuJour(passages, MAINTENANT)).toBe(3);
  });

  it("gives a member's last visits, newest first, at most the number asked", () => {
    expect(derniersPassages(passages, "abo-1", 3).map((p) => p.id)).toEqual(["soir", "refus", "matin"]);
    expect(derniersPassages(passages, "", 3)).toEqual([]);
  });
});
