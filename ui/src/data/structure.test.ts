import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT, profilAvecPays, profilSurDefauts } from "./structure";

describe("profil de la structure", () => {
  it("prend les défauts quand rien n'est stocké", () => {
    for (const stocke of [undefined, null, "texte", [1, 2]]) expect(profilSurDefauts(stocke)).toEqual(PROFIL_STRUCTURE_DEFAUT);
    expect(PROFIL_STRUCTURE_DEFAUT.mentionsDroite).toBe("République du Congo\nDevise : FCFA (XAF)");
  });

  it("lit un profil stocké sur les défauts, sans perdre ses membres inconnus", () => {
    const profil = profilSurDefauts({
      nomOrganisme: "Salle Olympe",
      afficherLogo: true,
      niveaux: ["Débutant", 3],
      devise: 12,
      membreFutur: "gardé",
    });
    expect(profil).toEqual({
      ...PROFIL_STRUCTURE_DEFAUT,
      nomOrganisme: "Salle Olympe",
      afficherLogo: true,
      membreFutur: "gardé",
    });
  });

  it("ne laisse pas une clé __proto__ changer le prototype", () => {
    const profil = profilSurDefauts(JSON.parse('{"__proto__": {"pollue": true}, "nomOrganisme": "X"}'));
    expect(Object.getPrototypeOf(profil)).toBe(Object.prototype);
    expect((profil as unknown as Record<string, unknown>)["pollue"]).toBeUndefined();
    expect(({} as Record<string, unknown>)["pollue"]).toBeUndefined();
  });

  it("règle le pays, la devise et la mention", () => {
    const profil = profilAvecPays(profilSurDefauts(undefined), "CD");
    expect(profil).toMatchObject({
      paysCode: "CD",
      devise: "CDF",
      mentionsDroite: "République démocratique du Congo\nDevise : CDF (CDF)",
    });
    expect(profilAvecPays(profil, "XX").paysCode).toBe("CG");
  });
});
