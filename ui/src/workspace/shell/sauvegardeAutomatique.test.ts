// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { retirerHoteFactice } from "../../bridge/hoteFactice";
import { installerServeurFactice } from "../../collab/partage/serveurFactice";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { creerCles } from "../../safety/sauvegarde-auto";
import { applicationProprietaire, PIN_PROPRIETAIRE } from "./application-de-test";

afterEach(() => {
  retirerHoteFactice();
  vi.useRealTimers();
});

/** The Wi-Fi host of the tests, with a folder of automatic backups that records what is written. */
function hoteAvecDossier() {
  installerServeurFactice();
  const wifi = window.keldraHote!.invoke!;
  const ecrits: string[] = [];
  window.keldraHote = {
    invoke: async (commande, args) => {
      if (commande === "enregistrer_sauvegarde_auto") {
        ecrits.push(String(args["nomFichier"]));
        return `/docs/${String(args["nomFichier"])}`;
      }
      if (commande === "lister_sauvegardes_auto") return "[]";
      if (commande === "supprimer_sauvegarde_auto") return null;
      return wifi(commande, args);
    },
  };
  return ecrits;
}

describe("the shell's automatic backups", () => {
  it("run at the first unlock of each day and when Wi-Fi sharing stops, once activated", async () => {
    const ecrits = hoteAvecDossier();
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 0, 5, 8, 2));
    const { store } = await storeDeTest();
    const application = await applicationProprietaire(store);
    const deverrouiller = async (instant: Date) => {
      application.verrouillerManuellement();
      vi.setSystemTime(instant);
      expect((await application.acces.deverrouiller("patron", PIN_PROPRIETAIRE)).ok).toBe(true);
    };

    await deverrouiller(new Date(2026, 0, 5, 8, 30));
    await new Promise((r) => setTimeout(r, 50));
    expect(ecrits).toEqual([]);

    valeur(await application.sauvegardeAuto.activer(await creerCles("phrase du club Atlas", 1000), "Patron"));
    expect(ecrits).toHaveLength(1);

    await application.partage.basculer();
    expect(application.partage.etat.value.actif).toBe(true);
    await application.partage.basculer();
    await vi.waitFor(() => expect(ecrits).toHaveLength(2));

    await deverrouiller(new Date(2026, 0, 5, 14, 0));
    await deverrouiller(new Date(2026, 0, 6, 7, 30));
    await vi.waitFor(() => expect(ecrits).toHaveLength(3));
    await new Promise((r) => setTimeout(r, 50));
    expect(ecrits.at(-1)).toBe(`fit-sauvegarde-auto-${new Date(2026, 0, 6, 7, 30).getTime()}.keldra.json`);
    expect(ecrits).toHaveLength(3);
  });

  it("run when a window reopens already unlocked on a day without one", async () => {
    const ecrits = hoteAvecDossier();
    const { store } = await storeDeTest();
    const cles = await creerCles("phrase du club Atlas", 1000);
    valeur(await store.ecrireParametre("sauvegarde_automatique", { cles, active_le: "2026-01-05T08:00:00.000Z", derniere: { instant: "2026-01-05T08:02:00.000Z", chemin: "c" } }));
    await applicationProprietaire(store);
    await vi.waitFor(() => expect(ecrits).toHaveLength(1));
  });
});
