import { describe, expect, it, vi } from "vitest";
import { moduleParId } from "../../data";
import { calculerFenetre } from "./fenetre";
import { creerMemoiresVues, memoireInitiale } from "./memoire";
import { actionRetour, type EtatCouches } from "./retour";
import { basculer, basculerTout, retirer, toutEstSelectionne } from "./selection";
import { confirmerSuppression, demanderSuppression, texteConfirmation } from "./suppression";

const ABONNEMENTS = moduleParId("module1")!;
const MACHINES = moduleParId("module4")!;

describe("sélection", () => {
  it("coche l'en-tête seulement quand toute la liste visible est choisie", () => {
    expect(toutEstSelectionne([], [])).toBe(false);
    expect(toutEstSelectionne(["a", "b"], ["a", "b"])).toBe(true);
    expect(toutEstSelectionne(["b", "a", "z"], ["a", "b"])).toBe(true);
    expect(toutEstSelectionne(["x", "y"], ["a", "b"])).toBe(false);
  });

  it.each([
    ["vide une sélection complète", ["a", "b"], ["a", "b"], []],
    ["complète le visible", ["a"], ["a", "b", "c"], ["a", "b", "c"]],
    ["ajoute le visible aux choix cachés par une recherche", ["x", "b"], ["a", "b"], ["x", "b", "a"]],
    ["vide toute la sélection, choix cachés compris", ["x", "a", "y", "b"], ["a", "b"], []],
    ["ne fait rien sans liste visible", ["x"], [], ["x"]],
  ])("l'en-tête %s", (_cas, selection, visibles, attendu) => {
    expect(basculerTout(selection, visibles)).toEqual(attendu);
  });

  it("une case ajoute ou retire son identifiant; une suppression retire les siens", () => {
    expect(basculer(["a"], "b")).toEqual(["a", "b"]);
    expect(basculer(["a", "b"], "a")).toEqual(["b"]);
    expect(retirer(["a", "b", "c"], ["c", "a", "inconnu"])).toEqual(["b"]);
  });
});

describe("suppression", () => {
  it("refuse avant la confirmation sans le droit de supprimer", () => {
    expect(demanderSuppression(ABONNEMENTS, false, ["a"], { type: "selection" })).toEqual({
      ok: false,
      message: "Votre rôle ne permet pas la suppression d'enregistrements.",
    });
  });

  it.each([
    [{ type: "selection" } as const, ["a", "b", "c"], "3 élément(s) sélectionné(s)"],
    [{ type: "fiche" } as const, ["a"], "cette fiche (Équipement de salle)"],
    [{ type: "ligne", libelle: "Tapis de course TR-500" } as const, ["7d0c-uuid"], "Tapis de course TR-500"],
  ])("nomme la cible selon l'origine %j", (origine, ids, libelle) => {
    expect(demanderSuppression(MACHINES, true, ids, origine)).toEqual({ ok: true, demande: { ids, libelle } });
  });

  it("rédige la confirmation", () => {
    expect(texteConfirmation("cette fiche (Abonnement client)")).toBe(
      "Voulez-vous supprimer définitivement cette fiche (Abonnement client) ? Cette opération est enregistrée dans le journal d'audit SHA-256.",
    );
  });

  it("relit le droit juste avant d'appeler le magasin", async () => {
    const supprimer = vi.fn(async () => ({ ok: true }));
    expect(await confirmerSuppression(() => false, ["a"], supprimer)).toEqual({
      ok: false,
      message: "Votre rôle ne permet pas la suppression d'enregistrements.",
    });
    expect(supprimer).not.toHaveBeenCalled();
    expect(await confirmerSuppression(() => true, ["a", "b", "c"], supprimer)).toEqual({
      ok: true,
      message: "3 élément(s) supprimé(s) définitivement.",
    });
    expect(supprimer).toHaveBeenCalledWith(["a", "b", "c"]);
  });

  it("rapporte un refus avec son message, ou le message par défaut", async () => {
    expect(await confirmerSuppression(() => true, ["a"], async () => ({ ok: false, message: "Base indisponible." }))).toEqual({
      ok: false,
      message: "Base indisponible.",
    });
    expect(await confirmerSuppression(() => true, ["a"], async () => ({ ok: false }))).toEqual({
      ok: false,
      message: "Suppression refusée par l'appareil maître.",
    });
  });
});

describe("retour", () => {
  const liste: EtatCouches = { vue: "liste", menuLigne: false, menuOutils: false, confirmationSuppression: false, apercu: false };
  it.each([
    [{ ...liste, menuLigne: true, menuOutils: true, confirmationSuppression: true }, "fermerMenuLigne"],
    [{ ...liste, vue: "formulaire" as const }, "transmettreAuFormulaire"],
    [{ ...liste, menuOutils: true, confirmationSuppression: true, apercu: true }, "fermerMenuOutils"],
    [{ ...liste, vue: "fiche" as const, confirmationSuppression: true, apercu: true }, "fermerConfirmation"],
    [{ ...liste, vue: "fiche" as const, apercu: true }, "fermerApercu"],
    [{ ...liste, vue: "fiche" as const }, "retourListe"],
    [liste, null],
  ])("%j : %s", (etat, action) => {
    expect(actionRetour(etat)).toBe(action);
  });
});

describe("mémoire de vue", () => {
  it("part du tri par défaut du module et garde chaque module à part", () => {
    const memoires = creerMemoiresVues();
    expect(memoires.lire(ABONNEMENTS)).toEqual({
      recherche: "",
      filtre: "TOUS",
      tri: { colonne: "date_echeance", sens: "asc" },
      defilement: 0,
    });
    memoires.ecrire("module1", { recherche: "awa", filtre: "Expiré", tri: { colonne: "nom_client", sens: "desc" }, defilement: 480 });
    expect(memoires.lire(ABONNEMENTS)).toMatchObject({ recherche: "awa", filtre: "Expiré", defilement: 480 });
    expect(memoires.lire(MACHINES)).toEqual(memoireInitiale(MACHINES));
  });

  it("ne se laisse pas modifier par la copie rendue", () => {
    const memoires = creerMemoiresVues();
    const lue = memoires.lire(ABONNEMENTS);
    lue.tri.sens = "desc";
    lue.recherche = "x";
    expect(memoires.lire(ABONNEMENTS)).toEqual(memoireInitiale(ABONNEMENTS));
  });
});

describe("fenêtre de rendu", () => {
  it.each([
    [0, 400, 40, 20000, { debut: 0, fin: 19, espaceAvant: 0, espaceApres: (20000 - 19) * 40 }],
    [4000, 400, 40, 20000, { debut: 92, fin: 119, espaceAvant: 92 * 40, espaceApres: (20000 - 119) * 40 }],
    [799_960, 400, 40, 20000, { debut: 19991, fin: 20000, espaceAvant: 19991 * 40, espaceApres: 0 }],
    [4000, 400, 40, 5, { debut: 5, fin: 5, espaceAvant: 200, espaceApres: 0 }],
    [0, 400, 40, 0, { debut: 0, fin: 0, espaceAvant: 0, espaceApres: 0 }],
  ])("défilement %i, vue %i, ligne %i, %i lignes", (defilement, vue, ligne, total, attendu) => {
    expect(calculerFenetre(defilement, vue, ligne, total)).toEqual(attendu);
  });
});
