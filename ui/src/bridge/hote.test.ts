// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from "vitest";
import { hotePresent, invoquer, plateforme } from "./hote";
import { installerHoteFactice, retirerHoteFactice } from "./hoteFactice";

afterEach(retirerHoteFactice);

describe("host detection", () => {
  it("finds no host in a plain browser", () => {
    expect(hotePresent()).toBe(false);
    expect(plateforme()).toBe("web");
  });

  it.each(["keldraHote", "__keldraPont"] as const)("finds the host through window.%s", (objet) => {
    installerHoteFactice({}, objet, "linux");
    expect(hotePresent()).toBe(true);
    expect(plateforme()).toBe("linux");
  });

  it.each([
    ["linux", "linux"],
    ["windows", "windows"],
    [undefined, "windows"],
    ["macos", "windows"],
  ] as const)("reports the system the host names (%s) as %s", (nomme, attendu) => {
    installerHoteFactice({}, "keldraHote", nomme);
    expect(plateforme()).toBe(attendu);
  });

  it("prefers the public object when both exist", async () => {
    const publique = installerHoteFactice({ etat_serveur_wifi: "public" });
    installerHoteFactice({ etat_serveur_wifi: "interne" }, "__keldraPont");
    expect(await invoquer("etat_serveur_wifi")).toEqual({ ok: true, valeur: "public" });
    expect(publique).toHaveBeenCalledOnce();
  });

  it("ignores an object without an invoke function", async () => {
    window.keldraHote = { invoke: "non" as never };
    expect(hotePresent()).toBe(false);
    installerHoteFactice({ etat_serveur_wifi: "interne" }, "__keldraPont");
    expect(await invoquer("etat_serveur_wifi")).toEqual({ ok: true, valeur: "interne" });
  });
});

describe("command call", () => {
  it.each([
    ["a text answer", "C:\\x", { ok: true, valeur: "C:\\x" }],
    ["no answer", undefined, { ok: true, valeur: null }],
    ["a French rejection", { rejet: "Caractère base64 invalide" }, { ok: false, erreur: "Caractère base64 invalide" }],
    ["an Error", { rejet: new Error("pont rompu") }, { ok: false, erreur: "pont rompu" }],
    ["another value", { rejet: 42 }, { ok: false, erreur: "42" }],
  ] as const)("turns %s into a value", async (_cas, reponse, attendu) => {
    installerHoteFactice(reponse === undefined ? {} : { ouvrir_url_externe: reponse });
    expect(await invoquer("ouvrir_url_externe", { url: "https://wa.me/1" })).toEqual(attendu);
  });

  it("catches an invoke that throws before returning a promise", async () => {
    window.keldraHote = {
      invoke: () => {
        throw new Error("synchrone");
      },
    };
    expect(await invoquer("etat_serveur_wifi")).toEqual({ ok: false, erreur: "synchrone" });
  });

  it("passes the command name and the argument object unchanged", async () => {
    const invoke = installerHoteFactice();
    await invoquer("revoquer_session_wifi", { token: "abc" });
    expect(invoke).toHaveBeenCalledWith("revoquer_session_wifi", { token: "abc" });
  });

  it("answers an error without a host", async () => {
    expect((await invoquer("etat_serveur_wifi")).ok).toBe(false);
  });
});
