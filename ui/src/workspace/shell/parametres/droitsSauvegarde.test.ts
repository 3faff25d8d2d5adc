import { describe, expect, it } from "vitest";
import { droitsDe, type Compte } from "../../../access";
import type { Store } from "../../../data";
import { autoriserSauvegarde, MESSAGE_SAUVEGARDE_APPAREIL_MAITRE } from "./droitsSauvegarde";
import { MESSAGE_SANS_COMPTE_PARAMETRES, refusParametres } from "./structure";

const store = { ok: true, valeur: {} as Store } as const;
const compte = (role: string) => ({ id: `c-${role}`, identifiant: `id-${role}`, role, actif: true }) as unknown as Compte;

describe("who may run a backup when it runs", () => {
  it.each([
    ["the owner on the main device", compte("proprietaire"), "proprietaire", false, { ok: true, valeur: { store: store.valeur, utilisateur: "id-proprietaire" } }],
    ["a manager", compte("gestionnaire"), "gestionnaire", false, { ok: false, message: refusParametres("gestionnaire") }],
    ["an owner whose account was locked meanwhile", null, "proprietaire", false, { ok: false, message: MESSAGE_SANS_COMPTE_PARAMETRES }],
    ["the owner in a collaborator's browser", compte("proprietaire"), "proprietaire", true, { ok: false, message: MESSAGE_SAUVEGARDE_APPAREIL_MAITRE }],
  ])("%s", (_cas, compteCourant, role, collaborateur, attendu) => {
    expect(autoriserSauvegarde({ store, compte: compteCourant, droits: droitsDe(role), collaborateur })).toEqual(attendu);
  });
});
