// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from "vitest";
import { installerHoteFactice, retirerHoteFactice } from "./hoteFactice";
import { ecrireSauvegardeAuto, listerSauvegardesAuto, MESSAGE_SANS_HOTE_SAUVEGARDE_AUTO, supprimerSauvegardeAuto } from "./sauvegardesAuto";

afterEach(retirerHoteFactice);

describe("the automatic backups' folder", () => {
  it("is out of reach in a plain browser", async () => {
    const sansHote = { ok: false, message: MESSAGE_SANS_HOTE_SAUVEGARDE_AUTO };
    expect(await ecrireSauvegardeAuto("fit-sauvegarde-auto-1.keldra.json", "{}")).toEqual(sansHote);
    expect(await listerSauvegardesAuto()).toEqual(sansHote);
    expect(await supprimerSauvegardeAuto("fit-sauvegarde-auto-1.keldra.json")).toEqual(sansHote);
  });

  it("goes through the host's commands, and an odd listing is an error", async () => {
    const invoke = installerHoteFactice({
      enregistrer_sauvegarde_auto: "/home/a/Documents/KELDRA Gymora/Sauvegardes/fit-sauvegarde-auto-1.keldra.json",
      lister_sauvegardes_auto: '["fit-sauvegarde-auto-1.keldra.json"]',
      supprimer_sauvegarde_auto: { rejet: "Nom de sauvegarde automatique refusé." },
    });
    expect(await ecrireSauvegardeAuto("fit-sauvegarde-auto-1.keldra.json", "{}")).toEqual({ ok: true, valeur: "/home/a/Documents/KELDRA Gymora/Sauvegardes/fit-sauvegarde-auto-1.keldra.json" });
    expect(invoke).toHaveBeenCalledWith("enregistrer_sauvegarde_auto", { nomFichier: "fit-sauvegarde-auto-1.keldra.json", contenu: "{}" });
    expect(await listerSauvegardesAuto()).toEqual({ ok: true, valeur: ["fit-sauvegarde-auto-1.keldra.json"] });
    expect(await supprimerSauvegardeAuto("notes.txt")).toEqual({ ok: false, message: "Nom de sauvegarde automatique refusé." });
    installerHoteFactice({ lister_sauvegardes_auto: '{"a":1}' });
    expect((await listerSauvegardesAuto()).ok).toBe(false);
  });
});
