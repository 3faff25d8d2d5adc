import { describe, expect, it } from "vitest";
import { texteBandeauWifi, type EtatBandeauWifi } from "./texteBandeauWifi";

const etat = (e: Partial<EtatBandeauWifi>): EtatBandeauWifi => ({ enLigne: true, enAttente: 0, autres: [], adresse: "192.168.1.20:47820", ...e });

describe("the collaborator's banner", () => {
  it.each([
    ["online, nothing waiting", etat({}), "Connecté au Wi-Fi équipe", ""],
    ["online, changes being sent", etat({ enAttente: 2 }), "Connecté au Wi-Fi équipe", "· 2 opération(s) en attente"],
    [
      "the main device out of reach, changes kept",
      etat({ enLigne: false, enAttente: 2 }),
      "Appareil maître injoignable",
      "· 2 modification(s) gardée(s) sur ce téléphone, envoyée(s) depuis cette adresse (192.168.1.20:47820) dès son retour",
    ],
    ["the main device out of reach, nothing kept yet", etat({ enLigne: false }), "Appareil maître injoignable", "· vos modifications resteront sur ce téléphone jusqu'à son retour"],
  ])("%s", (_cas, e, connexion, attente) => {
    expect(texteBandeauWifi(e)).toMatchObject({ connexion, attente, autres: [] });
  });

  it("names whose changes wait unsent on this phone", () => {
    const { autres } = texteBandeauWifi(etat({ autres: [{ nom: "Awa Coach", nombre: 1 }, { nom: "", nombre: 3 }] }));
    expect(autres).toEqual(["1 modification(s) de Awa Coach en attente — non envoyées", "3 modification(s) d'une session précédente en attente — non envoyées"]);
  });
});
