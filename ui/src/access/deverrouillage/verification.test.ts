import { describe, expect, it, vi } from "vitest";
import type { Compte } from "../comptes/compte";
import { choixInitial, comptesChoisissables, ligneStatutPin, MESSAGES_VERIFICATION, verifierPin } from "./verification";

// A stand-in hash: the checks' order and outcome matter here, PBKDF2 is tested on its own.
const hacher = vi.fn(async (secret: string, sel: string) => `${sel}:${secret}`);

function compte(identifiant: string, role: string, actif = true, pin = "123456"): Compte {
  return {
    id: `id-${identifiant}`,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: identifiant,
    role,
    sel_hex: "ab",
    pin_hash_hex: `ab:${pin}`,
    actif,
    cree_le: "2026-01-01T00:00:00.000Z",
  };
}

const COMPTES = [compte("zoe", "operateur"), compte("Patron", "proprietaire"), compte("ancien", "lecteur", false), compte("Alain", "gestionnaire")];

describe("account choice", () => {
  it("lists the active accounts, the owner first, then by identifier", () => {
    expect(comptesChoisissables(COMPTES).map((c) => c.identifiant)).toEqual(["Patron", "Alain", "zoe"]);
    expect(choixInitial(COMPTES)).toBe("Patron");
  });

  it("falls back to the first account, else to nothing", () => {
    expect(choixInitial([compte("seul", "lecteur", false)])).toBe("seul");
    expect(choixInitial([])).toBe("");
  });
});

describe("PIN status line", () => {
  it.each([
    [{ pin: "12", enVerification: true, erreurPin: true }, "Vérification sécurisée…"],
    [{ pin: "", enVerification: false, erreurPin: true }, "Code PIN erroné — saisissez vos 6 chiffres"],
    [{ pin: "", enVerification: false, erreurPin: false }, "Saisissez vos 6 chiffres"],
    [{ pin: "123", enVerification: false, erreurPin: false }, "Saisie en cours : 3 / 6 chiffres"],
    [{ pin: "123456", enVerification: false, erreurPin: false }, "6 / 6 chiffres saisis — prêt à déverrouiller"],
  ])("%j reads %j", (etat, texte) => {
    expect(ligneStatutPin(etat)).toBe(texte);
  });
});

describe("PIN check", () => {
  it.each([
    ["  ", "123456", MESSAGES_VERIFICATION.identifiantVide, false],
    ["patron", "12345", MESSAGES_VERIFICATION.pinIncomplet, false],
    ["inconnu", "123456", MESSAGES_VERIFICATION.introuvable, false],
    ["ANCIEN", "123456", MESSAGES_VERIFICATION.revoque, false],
    ["patron", "654321", MESSAGES_VERIFICATION.pinIncorrect, true],
  ])("identifier %j with PIN %j fails with %j", async (identifiant, pin, message, pinErrone) => {
    expect(await verifierPin(COMPTES, identifiant, pin, hacher)).toEqual({ ok: false, message, pinErrone });
  });

  it.each([" PATRON ", "patron", "Patron"])("finds the owner typed as %j", async (saisie) => {
    const resultat = await verifierPin(COMPTES, saisie, "123456", hacher);
    expect(resultat.ok && resultat.compte.identifiant).toBe("Patron");
  });

  it("finds a lower-case account typed in capitals", async () => {
    const resultat = await verifierPin(COMPTES, "ZOE", "123456", hacher);
    expect(resultat.ok && resultat.compte.id).toBe("id-zoe");
  });

  it("hashes nothing when an earlier check fails", async () => {
    hacher.mockClear();
    await verifierPin(COMPTES, "ancien", "123456", hacher);
    await verifierPin(COMPTES, "patron", "1", hacher);
    expect(hacher).not.toHaveBeenCalled();
  });

  it("an account without a stored PIN hash never unlocks", async () => {
    const sansPin = { ...compte("vide", "lecteur"), pin_hash_hex: "" };
    const resultat = await verifierPin([sansPin], "vide", "123456", async () => "");
    expect(resultat).toEqual({ ok: false, message: MESSAGES_VERIFICATION.pinIncorrect, pinErrone: true });
  });

  it("reports a hash failure as a message, not an exception", async () => {
    const resultat = await verifierPin(COMPTES, "patron", "123456", async () => {
      throw new Error("Chiffrement indisponible dans ce navigateur.");
    });
    expect(resultat).toEqual({ ok: false, message: "Chiffrement indisponible dans ce navigateur.", pinErrone: false });
  });
});
