// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { describe, expect, it, vi } from "vitest";
import { CATALOGUE, PROFIL_STRUCTURE_DEFAUT, type Store } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { questionsModule } from "../questions";
import { EcranFormation } from "./EcranFormation";
import { racineDeTest } from "../../composants/racine-de-test";

const CAISSE = CATALOGUE[4]!;
const BONNES = questionsModule(CAISSE).map((q) => q.bonneIndex);
const HORLOGE = () => new Date(2026, 11, 14, 10, 0, 0, 987);

const racine = racineDeTest();

const carte = (module = CAISSE) =>
  [...racine.querySelectorAll<HTMLElement>(".keldra-formation__carte")].find((c) => c.querySelector(".keldra-carte__titre")?.textContent === module.nom)!;
const bouton = (nom: string, dans: ParentNode = racine) => [...dans.querySelectorAll("button")].find((b) => b.textContent?.trim() === nom);
const cliquer = (nom: string, dans?: ParentNode) => act(async () => bouton(nom, dans)!.click());
const message = () => racine.querySelector(".keldra-alerte__texte")?.textContent ?? "";

async function monter(store: Store, onPratiquer = vi.fn()) {
  await act(async () =>
    render(
      <EcranFormation apprenant="Awa <b>M</b>" structure={PROFIL_STRUCTURE_DEFAUT} onPratiquer={onPratiquer} ouvrirStore={async () => ({ ok: true, valeur: store })} horloge={HORLOGE} />,
      racine,
    ),
  );
  await vi.waitFor(() => expect(carte()).toBeDefined());
}

/** Answers the open evaluation: the right option, except for the questions listed. */
async function repondre(fausses: readonly number[], sauf: readonly number[] = []) {
  const groupes = [...racine.querySelectorAll("fieldset")];
  for (const [k, groupe] of groupes.entries()) {
    if (sauf.includes(k)) continue;
    const choix = fausses.includes(k) ? ((BONNES[k] ?? 0) + 1) % 3 : (BONNES[k] ?? 0);
    await act(async () => groupe.querySelectorAll<HTMLInputElement>("input")[choix]!.click());
  }
  await act(async () => void racine.querySelector("form")!.dispatchEvent(new Event("submit", { cancelable: true })));
}

describe("training screen", () => {
  it("marks 4 right answers 16/20, stores the pass and unlocks the answer key and certificate; a later 8/20 keeps it", async () => {
    const { store } = await storeDeTest();
    await monter(store);
    expect(racine.querySelector(".keldra-ecran__sous-titre")?.textContent).toBe(
      "Apprenant : Awa <b>M</b> · Progression : 0 module(s) réussi(s) sur 5 (seuil de réussite : 14/20).",
    );
    expect(carte().textContent).toContain("À commencer");
    expect(bouton("Certificat officiel", carte())).toBeUndefined();

    await cliquer("Passer l'évaluation (/20)", carte());
    expect(racine.querySelector(".keldra-formation__evaluation .keldra-carte__titre")?.textContent).toBe(
      `Évaluation vérifiée — ${CAISSE.nom} (notée sur 20)`,
    );
    await repondre([2]);
    await vi.waitFor(() => expect(carte().textContent).toContain("Réussi"));
    expect(message()).toBe(`Évaluation réussie pour « ${CAISSE.nom} » : 16/20 (4/5 bonnes réponses). Certificat et corrigé officiels débloqués !`);
    expect(racine.querySelector("form")).toBeNull();
    expect(carte().textContent).toContain("Note : 16/20");
    expect(bouton("Corrigé PDF", carte())).toBeDefined();
    const [stocke] = valeur(await store.lireResultatsFormation());
    expect(stocke).toEqual({
      id: "Awa <b>M</b>::module5",
      apprenant_id: "Awa <b>M</b>",
      module_id: "module5",
      etat: "reussi",
      note: 16,
      date_reussite: "14/12/2026",
      date_delivrance: "14/12/2026",
      reference: "CERT-FIT-MODULE5-0987",
    });

    await cliquer("Passer l'évaluation (/20)", carte());
    await repondre([0, 1, 2]);
    await vi.waitFor(() => expect(message()).toBe("Note obtenue : 8/20 (2/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez."));
    expect(carte().textContent).toContain("Réussi");
    expect(carte().textContent).toContain("Note : 16/20");
    expect(valeur(await store.lireResultatsFormation())).toEqual([stocke]);

    await cliquer("Certificat officiel", carte());
    expect(racine.querySelector(".kc-apprenant")?.textContent).toBe("Awa <b>M</b>");
    expect(racine.querySelector(".kc-droite")?.textContent).toContain("CERT-FIT-MODULE5-0987");
  });

  it("a pass stored elsewhere after the screen last read keeps its mark, dates and reference over this screen's lower mark", async () => {
    const { store, autreStore } = await storeDeTest();
    await monter(store);
    expect(carte().textContent).toContain("À commencer");
    const ailleurs = { id: "Awa <b>M</b>::module5", apprenant_id: "Awa <b>M</b>", module_id: "module5", etat: "reussi", note: 20, date_reussite: "01/12/2026", date_delivrance: "01/12/2026", reference: "CERT-FIT-MODULE5-0042" };
    valeur(await (await autreStore()).modifierResultatFormation(ailleurs.id, () => ailleurs));

    await cliquer("Passer l'évaluation (/20)", carte());
    await repondre([0, 1, 2]);
    await vi.waitFor(() => expect(message()).toBe("Note obtenue : 8/20 (2/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez."));
    expect(valeur(await store.lireResultatsFormation())).toEqual([ailleurs]);
    await vi.waitFor(() => expect(carte().textContent).toContain("Note : 20/20"));
  });

  it("refuses an incomplete evaluation, keeps the form open and stores nothing", async () => {
    const { store } = await storeDeTest();
    await monter(store);
    await cliquer("Passer l'évaluation (/20)", carte());
    await repondre([], [4]);
    expect(message()).toBe("Répondez à l'ensemble des 5 questions avant de valider votre évaluation.");
    expect(racine.querySelector("form")).not.toBeNull();
    expect(valeur(await store.lireResultatsFormation())).toEqual([]);
    await cliquer("Annuler");
    expect(racine.querySelector("form")).toBeNull();
  });

  it("counts the practice records only, starts practice through the shell, shows the diploma when all are passed", async () => {
    const { store } = await storeDeTest();
    valeur(await store.upsert(CAISSE.table, { client_ou_tiers: "Essai" }, "awa", true));
    valeur(await store.upsert(CAISSE.table, { client_ou_tiers: "Réel" }, "awa", false));
    for (const module of CATALOGUE) {
      const id = `Awa <b>M</b>::${module.id}`;
      valeur(await store.modifierResultatFormation(id, () => ({ id, apprenant_id: "Awa <b>M</b>", module_id: module.id, note: 20 })));
    }
    const onPratiquer = vi.fn();
    await monter(store, onPratiquer);
    await vi.waitFor(() => expect(carte().textContent).toContain("Fiches d'entraînement créées : 1 ·"));
    await cliquer("S'entraîner en mode formation", carte());
    expect(onPratiquer).toHaveBeenCalledWith("module5");
    expect(racine.querySelector(".keldra-formation__diplome")?.textContent).toContain("Tous les 5 modules ont atteint le seuil de 14/20.");
    await cliquer("Ouvrir le diplôme officiel KELDRA");
    expect(racine.querySelector(".kf-titre")?.textContent).toBe("DIPLÔME OFFICIEL KELDRA DE FIN DE FORMATION");
    expect(racine.querySelector(".kc-droite")?.textContent).toContain("DIPL-FIT-0987");
  });
});
