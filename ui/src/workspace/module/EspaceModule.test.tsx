// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { moduleParId, PROFIL_STRUCTURE_DEFAUT, type Enregistrement } from "../../data";
import type { Droits } from "./actions";
import { EspaceModule, type ProprietesEspaceModule } from "./EspaceModule";
import { MEMOIRES_VUES, memoireInitiale } from "./memoire";
import type { SourceDonnees } from "./source";
import { racineDeTest } from "../../composants/racine-de-test";

const ABONNEMENTS = moduleParId("module1")!;
const TOUS_DROITS: Droits = { peutEcrire: true, peutSupprimer: true };
const LECTEUR: Droits = { peutEcrire: false, peutSupprimer: false };

function abonne(n: number, valeurs: Record<string, unknown> = {}): Enregistrement {
  return {
    id: `id-${n}`,
    op_uuid: `op-${n}`,
    version_enregistrement: 1,
    cree_le: "2026-01-01T00:00:00.000Z",
    modifie_le: `2026-01-01T00:00:${String(n % 60).padStart(2, "0")}.${String(n).padStart(3, "0").slice(-3)}Z`,
    est_exemple: false,
    est_formation: false,
    code_abonne: `ABO-${n}`,
    nom_client: `Adhérent ${n}`,
    montant_attendu: 15000,
    montant_verse: 10000,
    statut: "Actif à jour",
    ...valeurs,
  };
}

function sourceEnMemoire(enregistrements: Enregistrement[]) {
  let stock = [...enregistrements];
  const supprimer = vi.fn(async (ids: readonly string[]) => {
    stock = stock.filter((e) => !ids.includes(e.id));
    return { ok: true };
  });
  const source: SourceDonnees = {
    charger: async () => ({ ok: true, valeur: [...stock] }),
    sauvegarder: async () => ({ statut: "refuse" }),
    creerPlusieurs: async () => 0,
    supprimer,
  };
  return { source, supprimer };
}

const racine = racineDeTest();
beforeEach(() => {
  window.innerWidth = 1280;
});
afterEach(() => {
  MEMOIRES_VUES.ecrire(ABONNEMENTS.id, memoireInitiale(ABONNEMENTS));
  document.documentElement.scrollTop = 0;
});

async function afficher(partiel: Partial<ProprietesEspaceModule> & { source: SourceDonnees }) {
  const props: ProprietesEspaceModule = {
    module: ABONNEMENTS,
    droits: TOUS_DROITS,
    devise: "FCFA",
    structure: PROFIL_STRUCTURE_DEFAUT,
    pratique: false,
    onSousVue: vi.fn(),
    onFormulaireModifie: vi.fn(),
    onDonneesModifiees: vi.fn(),
    ...partiel,
  };
  await act(async () => {
    render(<EspaceModule {...props} />, racine);
  });
  await act(async () => {
    await new Promise((r) => setTimeout(r, 0));
  });
  return {
    props,
    rerendre: async (changement: Partial<ProprietesEspaceModule>) => {
      Object.assign(props, changement);
      await act(async () => {
        render(<EspaceModule {...props} />, racine);
      });
    },
  };
}

const texte = () => racine.textContent ?? "";
const boutons = (nom: string) =>
  [...racine.ownerDocument.querySelectorAll("button")].filter(
    (b) => (b.getAttribute("aria-label") ?? b.textContent?.trim()) === nom,
  );
async function cliquer(element: Element | undefined) {
  if (!element) throw new Error("élément absent");
  await act(async () => {
    (element as HTMLElement).click();
    await new Promise((r) => setTimeout(r, 0));
  });
}
const uneImage = () => new Promise<void>((r) => requestAnimationFrame(() => r()));
async function defiler(position: number) {
  await act(async () => {
    document.documentElement.scrollTop = position;
    document.dispatchEvent(new Event("scroll"));
    await uneImage();
  });
}
async function saisir(nom: string, valeur: string) {
  const champ = racine.querySelector<HTMLInputElement>(`input[aria-label="${nom}"]`)!;
  await act(async () => {
    champ.value = valeur;
    champ.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

describe("écran d'un module", () => {
  it("liste les fiches avec les chiffres clés et la ligne de comptage", async () => {
    const { source } = sourceEnMemoire([abonne(1), abonne(2, { statut: "Expiré" })]);
    const { props } = await afficher({ source });
    expect(texte()).toContain("2 éléments");
    expect(texte()).toContain("Total encaissé");
    expect(texte()).toContain("20\u00A0000 FCFA");
    expect(racine.querySelectorAll("tbody tr.keldra-module-ligne")).toHaveLength(2);
    expect(props.onSousVue).toHaveBeenCalledWith("liste", ABONNEMENTS.nom);
  });

  it("montre l'échec d'une lecture, sans registre vide ni invitation à créer, et relit sur « Réessayer »", async () => {
    const { source } = sourceEnMemoire([abonne(1), abonne(2)]);
    const lire = source.charger;
    const charger = vi
      .fn<SourceDonnees["charger"]>()
      .mockResolvedValueOnce({ ok: false, message: "Lecture de la base locale impossible." })
      .mockImplementation(lire);
    await afficher({ source: { ...source, charger } });
    expect(texte()).toContain("Lecture de la base locale impossible.");
    expect(texte()).not.toContain("Aucun élément enregistré");
    expect(texte()).not.toContain("0 élément");
    expect(boutons("Créer le premier élément")).toHaveLength(0);
    expect(boutons(`Ajouter ${ABONNEMENTS.objetCentral}`)).toHaveLength(0);
    await cliquer(boutons("Réessayer")[0]);
    expect(charger).toHaveBeenCalledTimes(2);
    expect(texte()).toContain("2 éléments");
    expect(texte()).not.toContain("Lecture de la base locale impossible.");
    expect(racine.querySelectorAll("tbody tr.keldra-module-ligne")).toHaveLength(2);
  });

  it("ne dessine qu'une fenêtre des lignes d'une longue liste", async () => {
    const { source } = sourceEnMemoire(Array.from({ length: 20000 }, (_, i) => abonne(i)));
    await afficher({ source });
    expect(texte()).toContain("20000 éléments");
    const lignes = racine.querySelectorAll("tbody tr.keldra-module-ligne").length;
    expect(lignes).toBeGreaterThan(5);
    expect(lignes).toBeLessThan(80);
  });

  it("rouvre le module là où sa liste a défilé en dernier, même quitté sans passer par une fiche", async () => {
    const { source } = sourceEnMemoire(Array.from({ length: 200 }, (_, i) => abonne(i)));
    // Opening restores the remembered position on the next frame.
    const ouvrir = async () => {
      document.documentElement.scrollTop = 999;
      await afficher({ source });
      await act(uneImage);
      return document.documentElement.scrollTop;
    };
    const rouvrir = () => {
      render(null, racine);
      return ouvrir();
    };
    expect(await ouvrir()).toBe(0);
    await defiler(480);
    expect(await rouvrir()).toBe(480);
    await cliquer(boutons("Ouvrir")[0]);
    await cliquer(boutons("Retour")[0]);
    await act(uneImage);
    expect(document.documentElement.scrollTop).toBe(480);
    await defiler(0);
    expect(await rouvrir()).toBe(0);
  });

  it("filtre par la recherche et propose d'effacer les filtres quand rien ne reste", async () => {
    const { source } = sourceEnMemoire([abonne(1, { nom_client: "Élodie" }), abonne(2, { nom_client: "Awa" })]);
    await afficher({ source });
    await saisir(`Rechercher dans ${ABONNEMENTS.nom}`, "elodie");
    expect(texte()).toContain("1 élément");
    await saisir(`Rechercher dans ${ABONNEMENTS.nom}`, "personne");
    expect(texte()).toContain("Aucun résultat ne correspond à votre recherche ou à vos filtres.");
    await cliquer(boutons("Effacer les filtres")[0]);
    expect(texte()).toContain("2 éléments");
  });

  it("ne montre à un lecteur ni ajout, ni modification, ni suppression", async () => {
    const { source } = sourceEnMemoire([abonne(1)]);
    await afficher({ source, droits: LECTEUR });
    expect(texte()).toContain("1 élément · Lecture seule");
    expect(boutons(`Ajouter ${ABONNEMENTS.objetCentral}`)).toHaveLength(0);
    expect(boutons("Modifier")).toHaveLength(0);
    await cliquer(racine.querySelector<HTMLInputElement>('input[aria-label="Tout sélectionner"]')!);
    expect(boutons("Supprimer (1)")).toHaveLength(0);
    await cliquer(boutons("Ouvrir")[0]);
    expect(texte()).toContain("Fiche Abonnement client — ABO-1");
    expect(boutons("Modifier")).toHaveLength(0);
    expect(boutons("Supprimer")).toHaveLength(0);
  });

  it("supprime la sélection en un appel, puis l'annonce et prévient le shell", async () => {
    const { source, supprimer } = sourceEnMemoire([abonne(1), abonne(2), abonne(3), abonne(4)]);
    const { props } = await afficher({ source });
    for (const nom of ["Adhérent 1", "Adhérent 2", "Adhérent 3"]) await cliquer(racine.querySelector(`input[aria-label="Sélectionner ${nom}"]`)!);
    await cliquer(boutons("Supprimer (3)")[0]);
    expect(texte()).toContain("Voulez-vous supprimer définitivement 3 élément(s) sélectionné(s) ?");
    await cliquer(boutons("Confirmer la suppression")[0]);
    expect(supprimer).toHaveBeenCalledTimes(1);
    expect([...supprimer.mock.calls[0]![0]].sort()).toEqual(["id-1", "id-2", "id-3"]);
    expect(texte()).toContain("3 élément(s) supprimé(s) définitivement.");
    expect(texte()).toContain("1 élément");
    expect(boutons("Supprimer (3)")).toHaveLength(0);
    expect(props.onDonneesModifiees).toHaveBeenCalledTimes(1);
  });

  it("relit le droit de supprimer au moment de confirmer, et le dit sous le titre de la fiche", async () => {
    const { source, supprimer } = sourceEnMemoire([abonne(1)]);
    const { rerendre } = await afficher({ source });
    await cliquer(boutons("Ouvrir")[0]);
    await cliquer(boutons("Supprimer")[0]);
    expect(texte()).toContain("cette fiche (Abonnement client)");
    await rerendre({ droits: { peutEcrire: true, peutSupprimer: false } });
    await cliquer(boutons("Confirmer la suppression")[0]);
    expect(supprimer).not.toHaveBeenCalled();
    const message = racine.querySelector('[role="alert"]')!;
    expect(message.textContent).toContain("Votre rôle ne permet pas la suppression d'enregistrements.");
    const titreBarre = [...racine.querySelectorAll("p")].find((p) => p.textContent === "Fiche · Abonnement client")!;
    const enTete = racine.querySelector("h2")!;
    expect(titreBarre.compareDocumentPosition(message) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(message.compareDocumentPosition(enTete) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    await cliquer(boutons("Fermer le message")[0]);
    expect(racine.querySelector('[role="alert"]')).toBeNull();
  });

  it("consomme le retour pour fermer la fiche, et le laisse au shell sur la liste", async () => {
    const { source } = sourceEnMemoire([abonne(1)]);
    const { props } = await afficher({ source });
    const retour = () => {
      const evenement = new Event("keldra-back-module", { cancelable: true });
      let annule = false;
      act(() => {
        annule = !window.dispatchEvent(evenement);
      });
      return annule;
    };
    await cliquer(boutons("Ouvrir")[0]);
    expect(props.onSousVue).toHaveBeenLastCalledWith("fiche", "Fiche — Abonnement client");
    expect(retour()).toBe(true);
    expect(props.onSousVue).toHaveBeenLastCalledWith("liste", ABONNEMENTS.nom);
    expect(retour()).toBe(false);
  });
});

describe("liste sur un téléphone", () => {
  beforeEach(() => {
    window.innerWidth = 390;
  });

  it("ouvre la fiche d'un tap sur la ligne, mais ne fait que cocher dans la cellule de sélection", async () => {
    const { source } = sourceEnMemoire([abonne(1), abonne(2)]);
    const { props } = await afficher({ source });
    const caseId1 = racine.querySelector<HTMLInputElement>('input[aria-label="Sélectionner Adhérent 1"]')!;
    await cliquer(caseId1.closest("td")!);
    await cliquer(caseId1);
    expect(props.onSousVue).not.toHaveBeenCalledWith("fiche", expect.anything());
    expect(caseId1.checked).toBe(true);
    expect(boutons("Supprimer (1)")).toHaveLength(1);
    await cliquer(caseId1.closest("tr")!.querySelectorAll("td")[1]);
    expect(props.onSousVue).toHaveBeenLastCalledWith("fiche", "Fiche — Abonnement client");
  });

  it("nomme une ligne par le nom de sa fiche, jamais par son identifiant : case, bouton « ⋮ », titre du menu, confirmation", async () => {
    const { source } = sourceEnMemoire([abonne(1), abonne(2, { nom_client: "Mme Grâce Nkounkou" })]);
    await afficher({ source });
    expect(racine.textContent).not.toContain("id-2");
    expect(racine.querySelector('input[aria-label="Sélectionner Mme Grâce Nkounkou"]')).not.toBeNull();
    const bouton = boutons("Menu de Mme Grâce Nkounkou")[0];
    expect(bouton?.textContent).toBe("⋮");
    await cliquer(bouton);
    const menu = racine.querySelector('[role="dialog"]')!;
    expect(menu.querySelector("h2")?.textContent).toBe("Mme Grâce Nkounkou");
    expect(boutons("Ouvrir la fiche détaillée")).toHaveLength(1);
    await cliquer(boutons("Supprimer")[0]);
    expect(texte()).toContain("Voulez-vous supprimer définitivement Mme Grâce Nkounkou ?");
  });

  it("montre le nom en entier, la situation du jour et les faits clés dessous, et le code en petit", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2026, 11, 15, 10, 0));
    const { source } = sourceEnMemoire([abonne(1, { nom_client: "Mme Grâce Nkounkou", date_echeance: "09/12/2026", reste_a_payer: 2000 })]);
    await afficher({ source });
    const ligne = racine.querySelector("tbody tr")!;
    vi.useRealTimers();
    expect(ligne.querySelector(".keldra-module-resume__nom")?.textContent).toBe("Mme Grâce Nkounkou");
    expect(ligne.querySelector(".keldra-module-resume__code")?.textContent).toBe("ABO-1");
    expect(ligne.querySelector(".keldra-module-resume__faits")?.textContent).toBe("Expiré depuis 6 j · Fin 09/12/2026 · Reste 2\u00A0000 FCFA");
    expect(ligne.querySelector(".keldra-module-resume__faits .keldra-badge--rouge")?.textContent).toBe("Expiré depuis 6 j");
    expect(ligne.querySelector(".keldra-module-resume__haut .keldra-badge")?.textContent).toBe("Actif");
  });
});

describe("liste sur une tablette", () => {
  beforeEach(() => {
    window.innerWidth = 800;
  });

  it("montre les lignes du téléphone, non le tableau, et ouvre une fiche d'un tap sur sa ligne", async () => {
    const { source } = sourceEnMemoire([abonne(1), abonne(2)]);
    const { props } = await afficher({ source });
    expect(racine.querySelector(".keldra-module-table--bureau")).toBeNull();
    await cliquer(racine.querySelector('input[aria-label="Sélectionner Adhérent 2"]')!.closest("tr")!.querySelectorAll("td")[1]);
    expect(props.onSousVue).toHaveBeenLastCalledWith("fiche", "Fiche — Abonnement client");
  });
});

describe("documents de l'écran d'un module", () => {
  const visionneuse = () => racine.ownerDocument.querySelector<HTMLElement>('[role="dialog"][aria-label^="Visualiseur PDF A4"]');
  afterEach(() => localStorage.clear());

  it("ouvre l'état de la liste affichée, puis la fiche vierge, avec leur titre et leur sorte", async () => {
    const { source } = sourceEnMemoire([abonne(1), abonne(2)]);
    await afficher({ source });
    await cliquer(boutons("PDF / Imprimer la liste")[0]);
    expect(visionneuse()?.getAttribute("aria-label")).toBe(`Visualiseur PDF A4 : État — ${ABONNEMENTS.nom}`);
    expect(visionneuse()?.textContent).toContain("TOTAL (2)");
    await cliquer(boutons("Fermer le visualiseur documentaire")[0]);
    expect(visionneuse()).toBeNull();
    await cliquer(boutons("Fiche vierge papier")[0]);
    expect(visionneuse()?.getAttribute("aria-label")).toBe(`Visualiseur PDF A4 : Fiche de saisie vierge — ${ABONNEMENTS.nom}`);
    expect(visionneuse()?.textContent).toContain("Repère");
  });

  it("ne met dans le document de la sélection que les fiches cochées encore affichées", async () => {
    const { source } = sourceEnMemoire([
      abonne(1, { nom_client: "Élodie Mbemba" }),
      abonne(2, { nom_client: "Awa Diallo" }),
      abonne(3, { nom_client: "Elodie Kaya" }),
    ]);
    await afficher({ source });
    await cliquer(racine.querySelector('input[aria-label="Tout sélectionner"]')!);
    await saisir(`Rechercher dans ${ABONNEMENTS.nom}`, "elodie");
    await cliquer(boutons("PDF / Imprimer la sélection (3)")[0]);
    const feuille = visionneuse()?.textContent ?? "";
    expect(visionneuse()?.getAttribute("aria-label")).toBe(`Visualiseur PDF A4 : ${ABONNEMENTS.nom} — Sélection (2)`);
    expect(feuille).toContain("ABO-1");
    expect(feuille).toContain("ABO-3");
    expect(feuille).not.toContain("ABO-2");
    expect(feuille).toContain("TOTAL (2)");
  });

  it("ouvre la fiche A4 d'un enregistrement sous le nom de l'objet géré, et change d'orientation en la retenant", async () => {
    const { source } = sourceEnMemoire([abonne(1)]);
    await afficher({ source });
    await cliquer(boutons("Ouvrir")[0]);
    await cliquer(boutons("Aperçu & PDF A4")[0]);
    expect(visionneuse()?.getAttribute("aria-label")).toBe(`Visualiseur PDF A4 : ${ABONNEMENTS.objetCentral}`);
    expect(visionneuse()?.querySelector(".keldra-feuille--portrait")).not.toBeNull();
    const paysage = [...visionneuse()!.querySelectorAll('[aria-label="Orientation A4"] button')].find((b) => b.textContent?.trim() === "Paysage");
    await cliquer(paysage);
    expect(visionneuse()?.querySelector(".keldra-feuille--landscape")).not.toBeNull();
    expect(JSON.parse(localStorage.getItem("keldra-doc-orientation-v1") ?? "{}")).toMatchObject({ fiche: "landscape", derniere: "landscape" });
  });

  it("envoie le récapitulatif WhatsApp d'une fiche depuis sa vue et depuis « Partager » de son aperçu", async () => {
    const ouvrir = vi.spyOn(window, "open").mockReturnValue(null);
    const { source } = sourceEnMemoire([abonne(1, { observations: "" })]);
    await afficher({ source, structure: { ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Salle Atlas" } });
    await cliquer(boutons("Ouvrir")[0]);
    await cliquer(boutons("WhatsApp")[0]);
    expect(texte()).toContain("WhatsApp ouvert avec le récapitulatif de la fiche.");
    await cliquer(boutons("Aperçu & PDF A4")[0]);
    await cliquer(boutons("Partager")[0]);
    expect(visionneuse()?.textContent).toContain("WhatsApp ouvert avec le récapitulatif de la fiche.");
    const messages = ouvrir.mock.calls.map(([url]) => decodeURIComponent(new URL(String(url)).searchParams.get("text") ?? ""));
    expect(messages).toHaveLength(2);
    expect(messages[1]).toBe(messages[0]);
    expect(messages[0]).toMatch(/^\*Salle Atlas — Abonnement client\*\n- N° carte abonné : ABO-1\n/);
    expect(messages[0]).toContain("- Reste à solder : 0 FCFA");
    expect(messages[0]).not.toContain("Créneau");
    ouvrir.mockRestore();
  });
});
