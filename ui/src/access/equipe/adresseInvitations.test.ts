import { describe, expect, it } from "vitest";
import { avertissementAdresse } from "./adresseInvitations";
import { creerInvitation, type Invitation } from "./invitation";

const envoyee = (base: string): Invitation => creerInvitation({ id: "c1", identifiant: "awa" }, base, 0, "042917");
const changement = (ancienne: string, nouvelle: string) =>
  `Attention : l'adresse du partage a changé (ancienne : ${ancienne}, nouvelle : ${nouvelle}). ` +
  "Les téléphones qui ont l'ancienne adresse doivent rouvrir le nouveau lien ; " +
  "réservez une adresse fixe pour cet ordinateur dans votre box (réservation DHCP).";

describe("warning when the sharing address differs from the invitations sent", () => {
  it.each([
    ["another port", "http://192.168.1.5:47821", ["http://192.168.1.5:47820"], changement("http://192.168.1.5:47820", "http://192.168.1.5:47821")],
    ["another IP", "http://192.168.1.9:47820/", ["http://192.168.1.5:47820"], changement("http://192.168.1.5:47820", "http://192.168.1.9:47820")],
    ["the newest sent decides", "http://192.168.1.9:47820", ["http://192.168.1.9:47820", "http://192.168.1.5:47820"], null],
    ["an app link is no address phones were given", "http://192.168.1.9:47820", ["keldra://app", "http://192.168.1.5:47820"], changement("http://192.168.1.5:47820", "http://192.168.1.9:47820")],
    ["same address", "http://192.168.1.5:47820", ["http://192.168.1.5:47820"], null],
    ["nothing sent yet", "http://192.168.1.5:47820", [], null],
    ["sharing off", "", ["http://192.168.1.5:47820"], null],
  ])("%s", (_cas, urlBase, bases, attendu) => {
    expect(avertissementAdresse(urlBase, bases.map(envoyee))).toBe(attendu);
  });
});
