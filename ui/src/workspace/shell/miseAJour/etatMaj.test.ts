import { describe, expect, it } from "vitest";
import { magasinMemoire } from "../preferences/magasin-de-test";
import { creerEtatMaj, PERIODE_RAPPEL_MS } from "./etatMaj";

const JOUR_MS = 24 * 60 * 60 * 1000;

function etat(initial: Record<string, string> = {}, version = "2.2.0") {
  const preferences = magasinMemoire(initial);
  let maintenant = Date.UTC(2026, 11, 1);
  const taches: (() => void)[] = [];
  const maj = creerEtatMaj({
    preferences,
    version,
    maintenant: () => maintenant,
    repeter: (action, periode) => {
      expect(periode).toBe(PERIODE_RAPPEL_MS);
      taches.push(action);
    },
  });
  const avancer = (ms: number) => {
    maintenant += ms;
    taches.forEach((t) => t());
  };
  return { maj, preferences, avancer };
}

describe("update signals of the shell", () => {
  it("raises the dot once a minute finds 30 days gone, and a check from the update screen lowers it", () => {
    const { maj, avancer } = etat();
    maj.demarrer();
    expect(maj.rappel.value).toBe(false);
    avancer(31 * JOUR_MS);
    expect(maj.rappel.value).toBe(true);
    maj.apresVerification();
    expect(maj.rappel.value).toBe(false);
  });

  it("welcomes a newer version until dismissed, then never again at a later start", () => {
    const initial = { "keldra-last-seen-app-version": "2.1.0" };
    const premier = etat(initial);
    premier.maj.demarrer();
    expect(premier.maj.bienvenue.value).toBe("2.2.0");

    const second = etat(Object.fromEntries(premier.preferences.contenu));
    second.maj.demarrer();
    expect(second.maj.bienvenue.value).toBe("2.2.0");
    second.maj.fermerBienvenue();
    expect(second.maj.bienvenue.value).toBeUndefined();

    const troisieme = etat(Object.fromEntries(second.preferences.contenu));
    troisieme.maj.demarrer();
    expect(troisieme.maj.bienvenue.value).toBeUndefined();
  });
});
