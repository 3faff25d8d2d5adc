import { describe, expect, it } from "vitest";
import { brouillonRelu } from "./brouillon";

describe("a draft whose stored value changed under it", () => {
  const lu = { nom: "Gym du Port", ville: "Pointe-Noire", logo: "" };
  it.each([
    ["a restore changes a typed member: the restored value wins", { nom: "Tapé", ville: "Pointe-Noire", logo: "" }, { ...lu, nom: "Restauré" }, { nom: "Restauré", ville: "Pointe-Noire", logo: "" }],
    ["an image saved from another card keeps the typing", { nom: "Tapé", ville: "Dolisie", logo: "" }, { ...lu, logo: "data:image/png;base64,AA" }, { nom: "Tapé", ville: "Dolisie", logo: "data:image/png;base64,AA" }],
    ["an untouched member follows the new value", lu, { ...lu, ville: "Brazzaville" }, { ...lu, ville: "Brazzaville" }],
  ])("%s", (_cas, brouillon, nouveau, attendu) => {
    expect(brouillonRelu(brouillon, lu, nouveau)).toEqual(attendu);
  });
});
