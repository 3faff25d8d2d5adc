import { describe, expect, it } from "vitest";
import { texteCoupable } from "./motsLongs";

const EMAIL = "adherente.mabialaloukoula2025@exemple.cg";
const coupe = (texte: string) => ({ text: texte, wordBreak: "break-all" });

describe("long words in a 77-point cell at 8 points", () => {
  it.each<[string, string, unknown]>([
    ["words that fit stay one text", "Élodie Ngoma-Bâ 12", "Élodie Ngoma-Bâ 12"],
    ["an e-mail alone may break anywhere", EMAIL, [coupe(EMAIL)]],
    ["after other words it starts its own line", `Contact ${EMAIL}`, ["Contact\n", coupe(EMAIL)]],
    ["the words after it follow as usual", `${EMAIL}  (principal)`, [coupe(EMAIL), "  (principal)"]],
    ["blanks only", "   ", "   "],
  ])("%s", (_cas, texte, attendu) => {
    expect(texteCoupable(texte, 77, 8)).toEqual(attendu);
  });
});
