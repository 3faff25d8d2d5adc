import { describe, expect, it } from "vitest";
import { deriverEnSuivant } from "./progression";

/** A hash whose derivations end when the test says so, by secret. */
function hacherSurOrdre() {
  const fins = new Map<string, () => void>();
  const hacher = (secret: string, sel: string) => new Promise<string>((resoudre) => fins.set(secret, () => resoudre(`${secret}@${sel}`)));
  const finir = async (secret: string) => {
    fins.get(secret)?.();
    await new Promise((r) => setTimeout(r, 0));
  };
  return { hacher, finir };
}

describe("derivations with their progress line", () => {
  it("names the first derivation still awaited, and keeps the hashes in the order asked", async () => {
    const { hacher, finir } = hacherSurOrdre();
    const lignes: string[] = [];
    const derivations = [
      { libelle: "Vérification du PIN", secret: "pin", sel: "01" },
      { libelle: "Vérification du mot de passe", secret: "mdp", sel: "01" },
    ];
    const resultat = deriverEnSuivant(derivations, hacher, (t) => lignes.push(t));
    expect(lignes).toEqual(["Vérification du PIN… 1/2"]);
    // The password ends first: the PIN is still what the collaborator waits for.
    await finir("mdp");
    expect(lignes.at(-1)).toBe("Vérification du PIN… 1/2");
    await finir("pin");
    expect(await resultat).toEqual(["pin@01", "mdp@01"]);
    expect(lignes).not.toContain("Vérification du mot de passe… 2/2");

    const suite: string[] = [];
    const dans = deriverEnSuivant(derivations, hacher, (t) => suite.push(t));
    await finir("pin");
    expect(suite).toEqual(["Vérification du PIN… 1/2", "Vérification du mot de passe… 2/2"]);
    await finir("mdp");
    await dans;
  });
});
