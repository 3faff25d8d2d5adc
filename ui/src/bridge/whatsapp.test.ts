// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installerHoteFactice, retirerHoteFactice } from "./hoteFactice";
import { lienWhatsApp, MESSAGE_WHATSAPP_OUVERT, ouvrirWhatsApp } from "./whatsapp";

describe("WhatsApp link", () => {
  it.each([
    ["+242 06 123-45-67", "https://wa.me/242061234567?text=Bonjour"],
    ["(242) 05.555.00.11", "https://wa.me/242055550011?text=Bonjour"],
    ["", "https://wa.me/?text=Bonjour"],
    ["pas de numéro", "https://wa.me/?text=Bonjour"],
    ["٠٦١٢", "https://wa.me/?text=Bonjour"],
  ])("for the number %j is %s", (telephone, attendu) => {
    expect(lienWhatsApp("Bonjour", telephone)).toBe(attendu);
  });

  it("leaves the recipient to the user when no number is given, never the maker's support", () => {
    expect(lienWhatsApp("Aide")).toBe("https://wa.me/?text=Aide");
  });

  it.each([
    ["Reçu : 15 000 FCFA", "Re%C3%A7u%20%3A%2015%20000%20FCFA"],
    ["a&b=c?d#e/f+g", "a%26b%3Dc%3Fd%23e%2Ff%2Bg"],
    ["Merci (beaucoup) ! C'est *top*", "Merci%20%28beaucoup%29%20%21%20C%27est%20%2Atop%2A"],
    ["ligne 1\nligne 2", "ligne%201%0Aligne%202"],
    ["🏋️", "%F0%9F%8F%8B%EF%B8%8F"],
    ["coupé \ud83c", "coup%C3%A9%20%EF%BF%BD"],
  ])("encodes the message %j", (message, encode) => {
    expect(lienWhatsApp(message, "1")).toBe(`https://wa.me/1?text=${encode}`);
  });
});

describe("opening WhatsApp", () => {
  let ouvrir: ReturnType<typeof vi.fn>;

  beforeEach(() => {
    ouvrir = vi.fn(() => null);
    vi.spyOn(window, "open").mockImplementation(ouvrir as never);
  });

  afterEach(() => {
    retirerHoteFactice();
    vi.restoreAllMocks();
  });

  const attendu = {
    ok: true,
    url: "https://wa.me/242061234567?text=Salut",
    message: MESSAGE_WHATSAPP_OUVERT,
  };

  it("lets the host open the link and opens no tab", async () => {
    const invoke = installerHoteFactice();
    expect(await ouvrirWhatsApp("Salut", "242 06 123 45 67")).toEqual(attendu);
    expect(invoke).toHaveBeenCalledWith("ouvrir_url_externe", { url: attendu.url });
    expect(ouvrir).not.toHaveBeenCalled();
  });

  it("opens a tab after the host refused, and still reports success", async () => {
    const invoke = installerHoteFactice({ ouvrir_url_externe: { rejet: "Ouverture externe impossible : x" } });
    expect(await ouvrirWhatsApp("Salut", "242 06 123 45 67")).toEqual(attendu);
    expect(ouvrir).toHaveBeenCalledWith(attendu.url, "_blank", "noopener,noreferrer");
    expect(invoke.mock.invocationCallOrder[0]!).toBeLessThan(ouvrir.mock.invocationCallOrder[0]!);
  });

  it("opens a tab without a host", async () => {
    expect(await ouvrirWhatsApp("Salut", "242 06 123 45 67")).toEqual(attendu);
    expect(ouvrir).toHaveBeenCalledWith(attendu.url, "_blank", "noopener,noreferrer");
  });

  it("reports success even when the page may not open a tab", async () => {
    ouvrir.mockImplementation(() => {
      throw new Error("bloqué");
    });
    expect(await ouvrirWhatsApp("Salut", "242 06 123 45 67")).toEqual(attendu);
  });
});
