import { describe, expect, it } from "vitest";
import { conclureDetection, infoNecessaire, type Page, type ReponseInfo } from "./detection";

const page = (p: Partial<Page>): Page => ({ query: "", chemin: "/", metaPresente: false, hotePresent: false, ...p });
const infoJson = (corps: unknown, statut = 200): ReponseInfo => ({ statut, typeContenu: "application/json; charset=utf-8", corps });
const principal = infoJson({ mode_principal: true, app_nom: "KELDRA Gymora", app_version: "2.1.0", structure_nom: "Salle Atlas", revision: 7, appareil_maitre: "9F0C2A7B41D3E5869A0B1C2D3E4F5A6B" });

describe("detecting a collaborator's browser", () => {
  it.each([
    ["the window with the server's mark", page({ metaPresente: true, hotePresent: true }), principal, false],
    ["the window without anything", page({ hotePresent: true }), principal, false],
    ["a plain page without mark nor join address", page({}), principal, false],
    ["a marked page, the server answering as main device", page({ metaPresente: true }), principal, true],
    ["a marked page, the server not answering", page({ metaPresente: true }), null, false],
    ["a marked page, an HTML answer", page({ metaPresente: true }), { statut: 200, typeContenu: "text/html", corps: null }, false],
    ["a marked page, the answer not main device", page({ metaPresente: true }), infoJson({ mode_principal: false }), false],
    ["the join address, the server not answering", page({ chemin: "/rejoindre-equipe" }), null, true],
    ["the join address, a refusal", page({ chemin: "/rejoindre-equipe" }), infoJson({}, 500), true],
    ["the join address, an HTML answer", page({ chemin: "/rejoindre-equipe" }), { statut: 200, typeContenu: "text/html", corps: null }, false],
    ["an invite in the window", page({ query: "?invite=042917", hotePresent: true }), null, true],
    ["a blank invite is none", page({ query: "?invite=%20", metaPresente: false }), null, false],
  ])("%s", (_cas, p, reponse, attendu) => {
    expect(conclureDetection(p, infoNecessaire(p) ? reponse : null).estSecondaire).toBe(attendu);
  });

  it("asks the server nothing when the address and the mark already decide", () => {
    expect(infoNecessaire(page({ metaPresente: true, hotePresent: true }))).toBe(false);
    expect(infoNecessaire(page({}))).toBe(false);
    expect(infoNecessaire(page({ chemin: "/rejoindre-equipe" }))).toBe(true);
  });

  it("keeps the server's facts and the trimmed invite", () => {
    const p = page({ chemin: "/rejoindre-equipe", query: "?invite=%20042917%20" });
    expect(conclureDetection(p, principal)).toEqual({
      estSecondaire: true,
      app_nom: "KELDRA Gymora",
      app_version: "2.1.0",
      structure_nom: "Salle Atlas",
      revision: 7,
      inviteParam: "042917",
      appareil_maitre: "9f0c2a7b41d3e5869a0b1c2d3e4f5a6b",
    });
  });

  it.each([["abc"], ["9f0c2a7b41d3e5869a0b1c2d3e4f5a6bff"], ["../../cle-de-quelqu-un-d-autre!!!!"], [42]])("reads a device identifier %j that is not 32 hexadecimal characters as none", (appareil) => {
    const p = page({ metaPresente: true });
    expect(conclureDetection(p, infoJson({ mode_principal: true, appareil_maitre: appareil })).appareil_maitre).toBe("");
  });
});
