// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { moduleParId, type DefinitionModule } from "../../data";
import type { ReponseSauvegarde, ResultatFormulaire } from "./contrat";
import { FormulaireEnregistrement, type ProprietesFormulaire } from "./FormulaireEnregistrement";

const M1 = moduleParId("module1") as DefinitionModule;
let racine: HTMLElement;

beforeEach(() => {
  localStorage.clear();
  window.innerWidth = 1280;
  racine = document.createElement("div");
  document.body.append(racine);
});

afterEach(() => {
  render(null, racine);
  racine.remove();
});

function monter(proprietes: Partial<ProprietesFormulaire> = {}) {
  const sauvegarder = vi.fn<ProprietesFormulaire["sauvegarder"]>(async () => ({ statut: "accepte" }) as ReponseSauvegarde);
  const onFermer = vi.fn<(resultat: ResultatFormulaire) => void>();
  const onModifie = vi.fn<(modifie: boolean) => void>();
  const complets: ProprietesFormulaire = {
    module: M1,
    enregistrement: null,
    devise: "FCFA",
    peutEcrire: true,
    pratique: false,
    sauvegarder,
    onFermer,
    onModifie,
    ...proprietes,
  };
  act(() => render(<FormulaireEnregistrement {...complets} />, racine));
  const rerendre = (autres: Partial<ProprietesFormulaire>) =>
    act(() => render(<FormulaireEnregistrement {...complets} {...autres} />, racine));
  return { sauvegarder, onFermer, onModifie, rerendre };
}

function champ(libelle: string): HTMLInputElement {
  const label = [...racine.querySelectorAll("label")].find((l) => l.firstChild?.textContent === libelle);
  if (!label) throw new Error(`pas de champ ${libelle}`);
  return racine.ownerDocument.getElementById(label.htmlFor) as HTMLInputElement;
}

function taper(element: HTMLInputElement, texte: string) {
  act(() => {
    element.dispatchEvent(new Event("focus"));
    element.value = texte;
    element.dispatchEvent(new Event("input", { bubbles: true }));
  });
}

function choisir(element: HTMLInputElement, option: string) {
  act(() => {
    element.value = option;
    element.dispatchEvent(new Event("change", { bubbles: true }));
  });
}

/** A button by its text, inside the unsaved-changes dialog while it is open. */
function bouton(nom: string): HTMLButtonElement {
  const portee = document.querySelector('[role="alertdialog"]') ?? document;
  const trouve = [...portee.querySelectorAll("button")].find((b) => b.textContent?.trim() === nom);
  if (!trouve) throw new Error(`pas de bouton ${nom}`);
  return trouve;
}

/** Lets the save's promise chain settle, whatever its length. */
const attendreSauvegarde = () => new Promise((fin) => setTimeout(fin, 0));

async function cliquer(nom: string) {
  await act(async () => {
    bouton(nom).click();
    await attendreSauvegarde();
  });
}

async function soumettre() {
  await act(async () => {
    racine.querySelector("form")?.dispatchEvent(new Event("submit", { bubbles: true, cancelable: true }));
    await attendreSauvegarde();
  });
}

function remplirObligatoires() {
  taper(champ("Nom de l'adhérent"), "Mme Okemba");
  taper(champ("Tél. WhatsApp"), "+242 06 612 34 56");
  taper(champ("Tarif formule (FCFA)"), "15000");
  taper(champ("Montant payé (FCFA)"), "10000");
}

describe("a new record", () => {
  it("proposes the generated code, today's start and the first formula's end, the first options and a computed zero", () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2027, 0, 31, 9, 0));
    monter();
    vi.useRealTimers();
    expect(racine.querySelector("h2")?.textContent).toBe("Enregistrer — Abonnement client");
    expect(champ("N° carte abonné").value).toMatch(/^ABO-\d{4}-\d{4}$/);
    expect(champ("Date début").value).toBe("31/01/2027");
    expect(champ("Fin abonnement").value).toBe("28/02/2027");
    expect(champ("Formule choisie").value).toBe("Mensuel Muscu + Cardio");
    expect(champ("Statut").value).toBe("Actif à jour");
    expect(champ("Reste à solder (FCFA)").value).toBe("0 FCFA");
  });

  it("proposes the end from the start and the formula until an end is typed", () => {
    monter();
    taper(champ("Date début"), "31/01/2027");
    expect(champ("Fin abonnement").value).toBe("28/02/2027");
    choisir(champ("Formule choisie"), "Trimestriel Fidélité");
    expect(champ("Fin abonnement").value).toBe("30/04/2027");
    taper(champ("Fin abonnement"), "15/05/2027");
    taper(champ("Date début"), "01/02/2027");
    choisir(champ("Formule choisie"), "Coaching perso VIP");
    expect(champ("Fin abonnement").value).toBe("15/05/2027");
  });

  it("follows the host's proposals, such as a formula's price, until the value is typed", () => {
    const prix: Record<string, number> = { "Mensuel Muscu + Cardio": 15000, "Trimestriel Fidélité": 40000 };
    monter({ propositions: (v) => ({ montant_attendu: prix[String(v["formule_gym"])] ?? "" }) });
    const tarif = () => champ("Tarif formule (FCFA)").value.replace(/\s/g, "");
    expect(tarif()).toBe("15000");
    choisir(champ("Formule choisie"), "Trimestriel Fidélité");
    expect(tarif()).toBe("40000");
    taper(champ("Tarif formule (FCFA)"), "38000");
    choisir(champ("Formule choisie"), "Mensuel Muscu + Cardio");
    expect(tarif()).toBe("38000");
  });

  it("keeps the end a draft brings when it is not the proposed one", () => {
    localStorage.clear();
    monter();
    taper(champ("Nom de l'adhérent"), "Mme Okemba");
    taper(champ("Fin abonnement"), "20/06/2027");
    render(null, racine);
    monter();
    expect(champ("Fin abonnement").value).toBe("20/06/2027");
    taper(champ("Date début"), "01/03/2027");
    expect(champ("Fin abonnement").value).toBe("20/06/2027");
  });

  it("recomputes the balance as amounts are typed and shows them grouped once left", () => {
    monter();
    taper(champ("Tarif formule (FCFA)"), "15000");
    taper(champ("Montant payé (FCFA)"), "10000");
    expect(champ("Reste à solder (FCFA)").value).toBe("5\u00A0000 FCFA");
    act(() => {
      champ("Tarif formule (FCFA)").dispatchEvent(new Event("blur"));
    });
    expect(champ("Tarif formule (FCFA)").value).toBe("15\u202F000");
  });

  it("names an overpayment instead of showing nothing left to pay", () => {
    monter();
    taper(champ("Tarif formule (FCFA)"), "15000");
    taper(champ("Montant payé (FCFA)"), "20000");
    expect(champ("Reste à solder (FCFA)").value).toBe("Trop-perçu : 5\u00A0000 FCFA");
  });

  it("shows the missing field's message, tied to its input, and saves nothing", async () => {
    const { sauvegarder } = monter();
    remplirObligatoires();
    taper(champ("Nom de l'adhérent"), "");
    await soumettre();
    const nom = champ("Nom de l'adhérent");
    expect(sauvegarder).not.toHaveBeenCalled();
    expect(nom.getAttribute("aria-invalid")).toBe("true");
    expect(document.getElementById(nom.getAttribute("aria-describedby") ?? "")?.textContent).toBe(
      "Le champ « Nom de l'adhérent » est obligatoire.",
    );
  });

  it("refuses a negative amount", async () => {
    const { sauvegarder } = monter();
    remplirObligatoires();
    taper(champ("Montant payé (FCFA)"), "-500");
    await soumettre();
    expect(sauvegarder).not.toHaveBeenCalled();
    expect(racine.textContent).toContain("Le champ « Montant payé » ne peut pas être négatif.");
  });

  it("reads a typed decimal comma, shows what will be saved, and refuses a slip naming the field", async () => {
    const { sauvegarder } = monter();
    remplirObligatoires();
    const paye = champ("Montant payé (FCFA)");
    const apercu = () => paye.parentElement?.querySelector(".keldra-formulaire__apercu")?.textContent ?? "";
    taper(paye, "15 000,00");
    expect(apercu()).toBe("= 15\u00A0000 FCFA");
    expect(champ("Reste à solder (FCFA)").value).toBe("0 FCFA");

    taper(paye, "1O000");
    expect(apercu()).toContain("Nombre invalide");
    await soumettre();
    expect(sauvegarder).not.toHaveBeenCalled();
    expect(document.getElementById(paye.getAttribute("aria-describedby")?.split(" ")[0] ?? "")?.textContent).toBe(
      "« Montant payé (FCFA) » : nombre invalide (ex. 15\u00A0000 ou 72,5).",
    );

    taper(paye, "15 000,00");
    await soumettre();
    expect(sauvegarder.mock.calls[0]?.[0]).toMatchObject({ montant_verse: 15000, reste_a_payer: 0 });
  });

  it("hands the recomputed values to the host, removes the draft and reports the creation", async () => {
    const { sauvegarder, onFermer, onModifie } = monter();
    remplirObligatoires();
    expect(localStorage.getItem("keldra-draft-module1-op")).toContain("Mme Okemba");
    await soumettre();
    expect(sauvegarder).toHaveBeenCalledOnce();
    const [valeurs, version] = sauvegarder.mock.calls[0] as [Record<string, unknown>, number];
    expect(valeurs).toMatchObject({ nom_client: "Mme Okemba", montant_attendu: 15000, reste_a_payer: 5000, est_exemple: false });
    expect(valeurs).not.toHaveProperty("id");
    expect(version).toBe(1);
    expect(onFermer).toHaveBeenCalledWith({ enregistre: true, conflit: false, message: "Enregistrement créé avec succès." });
    expect(onModifie.mock.calls).toEqual([[true], [false]]);
    expect(localStorage.getItem("keldra-draft-module1-op")).toBeNull();
  });

  it("keeps the draft when the form is abandoned and offers it again", async () => {
    const { onFermer, rerendre } = monter();
    taper(champ("Nom de l'adhérent"), "Mme Okemba");
    rerendre({ demandeFermeture: 1 });
    expect(racine.ownerDocument.body.textContent).toContain("Modifications non enregistrées");
    await cliquer("Abandonner");
    expect(onFermer).toHaveBeenCalledWith({ enregistre: false, conflit: false, message: "" });
    act(() => render(null, racine));
    monter();
    expect(champ("Nom de l'adhérent").value).toBe("Mme Okemba");
    expect(champ("N° carte abonné").value).toMatch(/^ABO-/);
  });

  it("tells that a draft was resumed, and clears it on request into an empty form", async () => {
    monter();
    expect(racine.textContent).not.toContain("Brouillon");
    taper(champ("Montant payé (FCFA)"), "500");
    act(() => render(null, racine));
    monter();
    const bandeau = racine.querySelector('[role="status"]');
    expect(bandeau?.textContent).toMatch(/^Brouillon du \d{2}\/\d{2}\/\d{4} \d{2}:\d{2} repris/);
    expect(champ("Montant payé (FCFA)").value).toBe("500");
    await cliquer("Effacer le brouillon");
    expect(localStorage.getItem("keldra-draft-module1-op")).toBeNull();
    expect(champ("Montant payé (FCFA)").value).toBe("");
    expect(champ("Statut").value).toBe("Actif à jour");
    expect(racine.textContent).not.toContain("Brouillon");
  });

  it("keeps practice drafts apart", () => {
    monter({ pratique: true });
    taper(champ("Nom de l'adhérent"), "Essai");
    expect(localStorage.getItem("keldra-draft-module1-form")).toContain("Essai");
    expect(localStorage.getItem("keldra-draft-module1-op")).toBeNull();
  });

  it("shows the practice button only when practice can be started from here", () => {
    const onEntrainement = vi.fn();
    monter();
    expect(racine.textContent).not.toContain("S'entraîner sur ce formulaire");
    monter({ onEntrainement });
    expect(racine.textContent).toContain("S'entraîner sur ce formulaire");
    monter({ onEntrainement, pratique: true });
    expect(racine.textContent).not.toContain("S'entraîner sur ce formulaire");
  });
});

describe("an unusual amount", () => {
  const habituels = [{ montant_attendu: 15000, montant_verse: 15000, modifie_le: "2026-12-01T10:00:00.000Z" }];

  it("asks before saving; going back selects the field and saves nothing", async () => {
    const { sauvegarder } = monter({ enregistrements: habituels });
    remplirObligatoires();
    taper(champ("Montant payé (FCFA)"), "50015000");
    await soumettre();
    const question = document.querySelector('[role="alertdialog"]');
    expect(question?.textContent).toContain("Montant inhabituel : 50\u00A0015\u00A0000 FCFA. Confirmer ?");
    await cliquer("Annuler");
    await act(async () => {
      await attendreSauvegarde();
    });
    expect(sauvegarder).not.toHaveBeenCalled();
    expect(document.querySelector('[role="alertdialog"]')).toBeNull();
    expect(document.activeElement).toBe(champ("Montant payé (FCFA)"));
  });

  it("saves once confirmed, and does not ask for usual amounts", async () => {
    const { sauvegarder } = monter({ enregistrements: habituels });
    remplirObligatoires();
    await soumettre();
    expect(sauvegarder).toHaveBeenCalledOnce();
    act(() => render(null, racine));
    const suite = monter({ enregistrements: habituels });
    remplirObligatoires();
    taper(champ("Tarif formule (FCFA)"), "50015000");
    await soumettre();
    expect(suite.sauvegarder).not.toHaveBeenCalled();
    await cliquer("Confirmer");
    expect(suite.sauvegarder).toHaveBeenCalledOnce();
    expect(suite.sauvegarder.mock.calls[0]?.[0]).toMatchObject({ montant_attendu: 50015000 });
  });
});

describe("leaving", () => {
  it("closes at once without changes", () => {
    const { onFermer, rerendre } = monter();
    rerendre({ demandeFermeture: 1 });
    expect(onFermer).toHaveBeenCalledWith({ enregistre: false, conflit: false, message: "" });
  });

  it("asks first with changes; a second back request closes the dialog and the form stays", async () => {
    const { onFermer, rerendre } = monter();
    taper(champ("Nom de l'adhérent"), "M. Ngoma");
    await cliquer("Annuler");
    expect(document.body.textContent).toContain("Vous avez commencé à renseigner ce formulaire.");
    rerendre({ demandeFermeture: 1 });
    expect(document.body.textContent).not.toContain("Modifications non enregistrées");
    expect(onFermer).not.toHaveBeenCalled();
  });

  it("lets nothing leave while a save awaits the store, then reports what the store answered", async () => {
    let repondre: (reponse: ReponseSauvegarde) => void = () => {};
    const sauvegarder = vi.fn(() => new Promise<ReponseSauvegarde>((fin) => (repondre = fin)));
    const onEnregistrementEnCours = vi.fn<(enCours: boolean) => void>();
    const { onFermer, rerendre } = monter({ sauvegarder, onEnregistrementEnCours });
    remplirObligatoires();
    await cliquer("Annuler");
    await cliquer("Enregistrer");
    expect(sauvegarder).toHaveBeenCalledOnce();

    for (const nom of ["Abandonner", "Enregistrer"]) expect(bouton(nom).disabled).toBe(true);
    await cliquer("Abandonner");
    rerendre({ sauvegarder, onEnregistrementEnCours, demandeFermeture: 1 });
    expect(document.body.textContent).toContain("Modifications non enregistrées");
    expect(racine.querySelector("fieldset")?.disabled).toBe(true);
    expect(onFermer).not.toHaveBeenCalled();
    expect(localStorage.getItem("keldra-draft-module1-op")).toContain("Mme Okemba");
    expect(onEnregistrementEnCours.mock.calls).toEqual([[true]]);

    await act(async () => {
      repondre({ statut: "accepte" });
      await attendreSauvegarde();
    });
    expect(onFermer.mock.calls).toEqual([[{ enregistre: true, conflit: false, message: "Enregistrement créé avec succès." }]]);
    expect(onEnregistrementEnCours.mock.calls).toEqual([[true], [false]]);
    expect(localStorage.getItem("keldra-draft-module1-op")).toBeNull();
  });

  it("saves from the dialog, and closes the dialog when validation fails", async () => {
    const { sauvegarder, onFermer } = monter();
    taper(champ("Nom de l'adhérent"), "M. Ngoma");
    await cliquer("Annuler");
    await cliquer("Enregistrer");
    expect(document.body.textContent).not.toContain("Modifications non enregistrées");
    expect(sauvegarder).not.toHaveBeenCalled();
    expect(onFermer).not.toHaveBeenCalled();
    expect(racine.textContent).toContain("Le champ « Tél. WhatsApp » est obligatoire.");
  });
});

describe("editing and the host's answers", () => {
  const enregistrement = {
    id: "3f1c",
    version_enregistrement: 3,
    code_abonne: "FIT-ABO-002",
    date_debut: "10/11/2026",
    nom_client: "Mme Okemba",
    telephone_client: "+242 05 000 00 00",
    formule_gym: "Mensuel Cours collectifs",
    date_echeance: "09/12/2026",
    montant_attendu: 12000,
    montant_verse: 10000,
    statut: "Acompte versé",
  };

  it("saves the edited id with its base version, even without change, and never writes a draft", async () => {
    const { sauvegarder, onFermer } = monter({ enregistrement });
    expect(racine.querySelector("h2")?.textContent).toBe("Modifier — Abonnement client");
    expect(champ("Reste à solder (FCFA)").value).toBe("2\u00A0000 FCFA");
    taper(champ("Nom de l'adhérent"), "Mme Okemba Léa");
    await cliquer("Mettre à jour");
    expect(sauvegarder.mock.calls[0]?.[0]).toMatchObject({ id: "3f1c", nom_client: "Mme Okemba Léa", est_exemple: false });
    expect(sauvegarder.mock.calls[0]?.[1]).toBe(3);
    expect(onFermer).toHaveBeenCalledWith({ enregistre: true, conflit: false, message: "Modifications enregistrées." });
    expect(localStorage.length).toBe(0);
  });

  it("hands a conflict over to the host", async () => {
    const sauvegarder = vi.fn(async () => ({ statut: "conflit" }) as ReponseSauvegarde);
    const { onFermer } = monter({ enregistrement, sauvegarder });
    await cliquer("Mettre à jour");
    expect(onFermer).toHaveBeenCalledWith({
      enregistre: false,
      conflit: true,
      message: "Conflit détecté : choisissez la version dans la fenêtre de résolution.",
    });
  });

  it.each([
    ["a refusal", async () => ({ statut: "refuse", message: "Session expirée." }) as ReponseSauvegarde, "Session expirée."],
    ["a failed call", async (): Promise<ReponseSauvegarde> => Promise.reject(new Error("disque plein")), "Enregistrement non appliqué."],
  ])("stays on the form after %s, with its message", async (_cas, sauvegarder, message) => {
    const { onFermer } = monter({ enregistrement, sauvegarder });
    await cliquer("Mettre à jour");
    expect(onFermer).not.toHaveBeenCalled();
    expect(racine.textContent).toContain(message);
  });

  it("refuses to save for a reader", async () => {
    const { sauvegarder } = monter({ enregistrement, peutEcrire: false });
    await cliquer("Mettre à jour");
    expect(sauvegarder).not.toHaveBeenCalled();
    expect(racine.textContent).toContain("Rôle Lecteur : enregistrement refusé (lecture seule).");
  });
});

describe("layout", () => {
  it("places module 1's fields in the wide rows and hides help texts on phones", () => {
    monter();
    const rangs = [...racine.querySelectorAll<HTMLElement>(".keldra-formulaire__rang")];
    expect(rangs.map((rang) => rang.style.gridTemplateColumns)).toContain(
      "minmax(0, 25fr) minmax(0, 25fr) minmax(0, 25fr) minmax(0, 25fr)",
    );
    expect(racine.textContent).toContain("Chiffres uniquement (espaces auto)");
    act(() => {
      window.innerWidth = 390;
      window.dispatchEvent(new Event("resize"));
    });
    const parts = [...racine.querySelectorAll(".keldra-formulaire__cellule")].map((c) => c.className.split("--")[1]);
    expect(parts.join(" ")).toBe("demi demi pleine demi demi pleine pleine pleine pleine pleine pleine");
    expect(racine.textContent).not.toContain("Chiffres uniquement (espaces auto)");
  });
});
