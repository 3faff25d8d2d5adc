import { describe, expect, it } from "vitest";
import { horodatageAffiche } from "../../../data";
import { empreinteCourte, messageProgression, messageVerification } from "./affichage";

describe("journal screen texts", () => {
  it("shows the UTC time to the second and the first 10 digits of the digest", () => {
    expect(horodatageAffiche("2026-12-01T21:56:45.113Z")).toBe("2026-12-01 21:56:45");
    expect(empreinteCourte("0123456789abcdef")).toBe("0123456789");
  });

  it.each([
    [{ intact: true, total: 0 }, "Chaîne SHA-256 intacte (0 entrées)."],
    [{ intact: true, total: 1234 }, "Chaîne SHA-256 intacte (1234 entrées)."],
    [{ intact: false, total: 9, anomalieIndex: 0 }, "Anomalie détectée à l'index 0."],
    [{ intact: false, total: 9, anomalieIndex: 7 }, "Anomalie détectée à l'index 7."],
  ])("reads %j as %j", (resultat, message) => {
    expect(messageVerification(resultat)).toBe(message);
  });

  it("counts the entries checked so far in thousands", () => {
    expect(messageProgression(40_000, 100_000)).toBe("Vérification… 40\u202f000 / 100\u202f000");
  });
});
