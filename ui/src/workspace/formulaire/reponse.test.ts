import { describe, expect, it } from "vitest";
import type { ReponseSauvegarde } from "./contrat";
import { echecSauvegarde, interpreterReponse } from "./reponse";

const enregistrement = { id: "b0c1", version_enregistrement: 2 };

describe("reading the host's answer", () => {
  it.each<[ReponseSauvegarde, boolean, boolean, boolean, string]>([
    [{ statut: "accepte", enregistrement }, false, true, false, "Enregistrement créé avec succès."],
    [{ statut: "accepte", enregistrement }, true, true, false, "Modifications enregistrées."],
    [{ statut: "accepte", message: "Fiche reçue." }, true, true, false, "Fiche reçue."],
    [{ statut: "hors_ligne" }, false, true, false, "Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation."],
    [{ statut: "conflit" }, true, false, true, "Conflit détecté : choisissez la version dans la fenêtre de résolution."],
    [{ statut: "conflit", message: "Version 3 déjà enregistrée." }, true, false, true, "Version 3 déjà enregistrée."],
    [{ statut: "refuse" }, false, false, false, "Enregistrement refusé par l'appareil maître."],
    [{ statut: "refuse", message: "   " }, false, false, false, "Enregistrement refusé par l'appareil maître."],
    [{ statut: "refuse", message: "Session expirée." }, false, false, false, "Session expirée."],
    [{ statut: "inattendu" } as unknown as ReponseSauvegarde, false, false, false, "Enregistrement refusé par l'appareil maître."],
  ])("%j (editing %s): saved %s, conflict %s, %s", (reponse, edition, enregistre, conflit, message) => {
    expect(interpreterReponse(reponse, edition)).toMatchObject({ enregistre, conflit, message });
  });

  it("passes on the record the host stored", () => {
    expect(interpreterReponse({ statut: "accepte", enregistrement }, false).enregistrement).toBe(enregistrement);
  });

  it("reports a save that failed before any answer as not applied", () => {
    expect(echecSauvegarde()).toEqual({ enregistre: false, conflit: false, message: "Enregistrement non appliqué." });
  });
});
