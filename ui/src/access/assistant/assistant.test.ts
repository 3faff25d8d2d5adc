import { describe, expect, it } from "vitest";
import { magasinMemoire } from "../../workspace/shell/preferences/magasin-de-test";
import { villeApresChoixPays } from "../../data";
import { nettoyerPin, structureDepuisAssistant, verifierAssistant } from "./creation";
import { CLE_PROGRESSION, ecrireProgression, lireProgression, PROGRESSION_DEFAUT } from "./progression";

describe("assistant progress", () => {
  it.each([
    ["empty text", ""],
    ["not JSON", "{etape: 2"],
    ["a list", "[2]"],
    ["null", "null"],
  ])("gives the defaults for %s", (_cas, texte) => {
    expect(lireProgression(texte)).toEqual(PROGRESSION_DEFAUT);
  });

  it("takes each member only with its expected type", () => {
    const texte = JSON.stringify({ etape: "2", identifiant: 12, nomOrganisme: "Gym Étoile", villeSignature: null, signataireNom: "A. Mabiala" });
    expect(lireProgression(texte)).toEqual({ ...PROGRESSION_DEFAUT, nomOrganisme: "Gym Étoile", signataireNom: "A. Mabiala" });
  });

  it.each([
    [2, 2],
    [1, 1],
    [3, 1],
    [0, 1],
  ])("step %j reads as %i", (etape, attendu) => {
    expect(lireProgression(JSON.stringify({ etape })).etape).toBe(attendu);
  });

  it("a set-up left on step 2 reopens there with its fields and never holds the PIN", () => {
    const magasin = magasinMemoire();
    const champs = { ...PROGRESSION_DEFAUT, etape: 2 as const, identifiant: "Patron", paysCode: "SN", villeSignature: "Dakar" };
    ecrireProgression(magasin, { ...champs, pin: "123456" } as typeof champs);
    const stocke = magasin.contenu.get(CLE_PROGRESSION) as string;
    expect(stocke).not.toContain("123456");
    expect(Object.keys(JSON.parse(stocke)).sort()).toEqual(
      ["etape", "identifiant", "nomOrganisme", "paysCode", "signataireFonction", "signataireNom", "villeSignature"],
    );
    expect(lireProgression(stocke)).toEqual(champs);
  });
});

describe("owner creation checks", () => {
  it.each([
    ["  ", "123456", "123456", { champ: "identifiant", message: "L'identifiant Propriétaire est obligatoire." }],
    ["", "12", "", { champ: "identifiant", message: "L'identifiant Propriétaire est obligatoire." }],
    ["patron", "12345", "12345", { champ: "pin", message: "Le code PIN doit comporter exactement 6 chiffres." }],
    ["patron", "12345a", "12345a", { champ: "pin", message: "Le code PIN doit comporter exactement 6 chiffres." }],
    ["patron", "1234567", "1234567", { champ: "pin", message: "Le code PIN doit comporter exactement 6 chiffres." }],
    ["patron", "123456", "", { champ: "confirmation", message: "La confirmation du code PIN ne correspond pas." }],
    ["patron", "123456", "123465", { champ: "confirmation", message: "La confirmation du code PIN ne correspond pas." }],
    ["patron", "123456", "123456", undefined],
  ])("identifier %j with PIN %j confirmed as %j", (identifiant, pin, confirmation, refus) => {
    expect(verifierAssistant(identifiant, pin, confirmation)).toEqual(refus);
  });

  it.each([
    ["12a34 5", "12345"],
    ["1234567890", "123456"],
    ["٣٤", ""],
  ])("PIN typing %j keeps %j", (saisie, attendu) => {
    expect(nettoyerPin(saisie)).toBe(attendu);
  });
});

describe("organisation profile from the assistant", () => {
  it("empty fields give the defaults", () => {
    const profil = structureDepuisAssistant({ ...PROGRESSION_DEFAUT, villeSignature: " ", signataireFonction: "  " });
    expect(profil).toMatchObject({
      nomOrganisme: "Mon Entreprise",
      niveaux: [],
      paysCode: "CG",
      devise: "FCFA",
      mentionsDroite: "République du Congo\nDevise : FCFA (XAF)",
      villeSignature: "Brazzaville",
      signataireTitre: "",
      signataireNom: "",
      signataireFonction: "Le Responsable",
      afficherLogo: false,
      apposerSignature: false,
      apposerCachet: false,
    });
  });

  it("takes the trimmed fields and the chosen country's currency and mention", () => {
    const profil = structureDepuisAssistant({
      ...PROGRESSION_DEFAUT,
      nomOrganisme: "  Kin Fitness ",
      paysCode: "CD",
      villeSignature: " Kinshasa",
      signataireNom: " J. Ilunga ",
      signataireFonction: "Gérant ",
    });
    expect(profil).toMatchObject({
      nomOrganisme: "Kin Fitness",
      paysCode: "CD",
      devise: "CDF",
      mentionsDroite: "République démocratique du Congo\nDevise : CDF (CDF)",
      villeSignature: "Kinshasa",
      signataireNom: "J. Ilunga",
      signataireFonction: "Gérant",
    });
  });

  it("an empty city signs from the chosen country's capital", () => {
    expect(structureDepuisAssistant({ ...PROGRESSION_DEFAUT, paysCode: "SN", villeSignature: " " }).villeSignature).toBe("Dakar");
  });

  it("an unlisted country code gives the Republic of the Congo", () => {
    expect(structureDepuisAssistant({ ...PROGRESSION_DEFAUT, paysCode: "XX" })).toMatchObject({ paysCode: "CG", devise: "FCFA" });
  });
});

describe("signing city after a country is chosen", () => {
  it.each([
    ["the proposed capital follows the country", "Brazzaville", "SN", "Dakar"],
    ["so does one proposed earlier, whatever its case", " dakar ", "CD", "Kinshasa"],
    ["an emptied city gets the capital", "", "CI", "Yamoussoukro"],
    ["a city the user typed stays", "Pointe-Noire", "SN", "Pointe-Noire"],
    ["even when it is not in that country", "Thiès", "CG", "Thiès"],
    ["an unlisted country proposes Brazzaville", "Dakar", "XX", "Brazzaville"],
  ])("%s", (_cas, ville, paysCode, attendu) => {
    expect(villeApresChoixPays(ville, paysCode)).toBe(attendu);
  });
});
