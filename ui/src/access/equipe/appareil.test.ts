import { describe, expect, it } from "vitest";
import { libelleAppareil } from "./appareil";

describe("device label", () => {
  it.each([
    ["Mozilla/5.0 (Linux; Android 14; SM-A155F) AppleWebKit/537.36 Chrome/126.0 Mobile Safari/537.36", "Téléphone / Tablette Android"],
    ["Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148", "iPhone / iPad"],
    ["Mozilla/5.0 (iPad; CPU OS 16_0 like Mac OS X)", "iPhone / iPad"],
    ["SomeBrowser/1.0 (IOS 18)", "iPhone / iPad"],
    ["Mozilla/5.0 (Windows NT 10.0; Win64; x64) Chrome/126.0", "Ordinateur Windows"],
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_5) Safari/605.1.15", "Ordinateur Mac"],
    ["Mozilla/5.0 (X11; Linux x86_64) Firefox/128.0", "Navigateur collaborateur"],
    ["ANDROID WINDOWS", "Téléphone / Tablette Android"],
    ["", "Navigateur collaborateur"],
  ])("%s", (ua, libelle) => {
    expect(libelleAppareil(ua)).toBe(libelle);
  });
});
