// @vitest-environment happy-dom
import { render } from "preact";
import { useState } from "preact/hooks";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { aujourdhui } from "../../../data";
import { SaisieDate } from "./SaisieDate";

let racine: HTMLElement;
let message: string | null;

function Banc({ depart, obligatoire = true }: { depart: string; obligatoire?: boolean }) {
  const [valeur, setValeur] = useState(depart);
  return (
    <SaisieDate
      id="date"
      libelle="Date début"
      valeur={valeur}
      obligatoire={obligatoire}
      onChange={setValeur}
      onMessage={(texte) => (message = texte)}
    />
  );
}

function monter(depart = "", obligatoire = true) {
  act(() => render(<Banc depart={depart} obligatoire={obligatoire} />, racine));
}

const saisie = () => racine.querySelector<HTMLInputElement>("#date") as HTMLInputElement;
const panneau = () => racine.querySelector<HTMLElement>('[data-keldra-couche="calendrier"]');
const liste = (nom: string) => racine.querySelector<HTMLSelectElement>(`select[aria-label="${nom}"]`) as HTMLSelectElement;

function taper(texte: string) {
  act(() => {
    saisie().value = texte;
    saisie().setSelectionRange(texte.length, texte.length);
    saisie().dispatchEvent(new Event("input", { bubbles: true }));
  });
}

function cliquer(element: Element | null | undefined) {
  if (!element) throw new Error("élément absent");
  act(() => (element as HTMLElement).click());
}

function boutonTexte(texte: string) {
  return [...racine.querySelectorAll("button")].find((b) => b.textContent?.trim() === texte);
}

function ouvrir() {
  cliquer(racine.querySelector('[aria-label="Ouvrir le calendrier pour Date début"]'));
}

beforeEach(() => {
  message = null;
  racine = document.createElement("div");
  document.body.append(racine);
});

afterEach(() => {
  render(null, racine);
  racine.remove();
});

describe("typing", () => {
  it.each([
    ["20112026", "20/11/2026", null],
    ["2026-11-20", "20/11/2026", null],
    ["32", "32", "Le jour doit être compris entre 01 et 31."],
    ["2", "2", null],
    ["31022026", "31/02/2026", "La date 31/02/2026 n'existe pas dans le calendrier."],
    ["", "", "La date est obligatoire (format JJ/MM/AAAA)."],
  ])("%j shows %j with message %j", (tape, affiche, attendu) => {
    monter("01/01/2026");
    taper(tape);
    expect(saisie().value).toBe(affiche);
    expect(message).toBe(attendu);
  });

  it("checks the whole date when the box is left", () => {
    monter("", false);
    act(() => void saisie().dispatchEvent(new Event("blur")));
    expect(message).toBeNull();
    taper("2011");
    act(() => void saisie().dispatchEvent(new Event("blur")));
    expect(message).toBe("Format attendu : JJ/MM/AAAA (ex. 20/11/2026).");
  });

  it("is a numeric box of ten characters without auto-completion", () => {
    monter();
    expect(saisie().inputMode).toBe("numeric");
    expect(saisie().maxLength).toBe(10);
    expect(saisie().placeholder).toBe("JJ/MM/AAAA");
    expect(saisie().getAttribute("autocomplete")).toBe("off");
  });

  it("selects the month under the cursor on a double click", () => {
    monter("20/11/2026");
    act(() => {
      saisie().setSelectionRange(4, 4);
      saisie().dispatchEvent(new MouseEvent("click", { bubbles: true }));
      saisie().dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));
    });
    expect([saisie().selectionStart, saisie().selectionEnd]).toEqual([3, 5]);
  });
});

describe("calendar", () => {
  it("opens on today's month for an empty field and steps ten years up to 2050", () => {
    monter();
    ouvrir();
    const maintenant = new Date();
    expect(liste("Mois").value).toBe(String(maintenant.getMonth() + 1));
    expect(liste("Année").value).toBe(String(maintenant.getFullYear()));
    act(() => {
      liste("Année").value = "2045";
      liste("Année").dispatchEvent(new Event("change", { bubbles: true }));
    });
    cliquer(racine.querySelector('[title="Avancer de 10 ans"]'));
    expect(liste("Année").value).toBe("2050");
  });

  it("opens on the field's month, highlights its day, and writes a chosen day", () => {
    monter("09/12/2026");
    ouvrir();
    expect(liste("Mois").value).toBe("12");
    expect(racine.querySelector('[aria-pressed="true"]')?.textContent).toBe("9");
    cliquer(racine.querySelector('[aria-label="24 Décembre 2026"]'));
    expect(saisie().value).toBe("24/12/2026");
    expect(panneau()).toBeNull();
  });

  it("writes today and clears the message", () => {
    monter("");
    taper("32");
    ouvrir();
    cliquer(boutonTexte("Aujourd'hui"));
    expect(saisie().value).toBe(aujourdhui());
    expect(message).toBeNull();
    expect(panneau()).toBeNull();
  });

  it("closes on Escape, which goes no further", () => {
    const ailleurs = vi.fn();
    window.addEventListener("keydown", ailleurs);
    monter();
    ouvrir();
    act(() => {
      panneau()?.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));
    });
    window.removeEventListener("keydown", ailleurs);
    expect(panneau()).toBeNull();
    expect(ailleurs).not.toHaveBeenCalled();
  });

  it.each([
    ["the shell's back request", () => void window.dispatchEvent(new Event("keldra-back-cal"))],
    ["a press outside", () => void document.body.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true }))],
    ["its Fermer button", () => boutonTexte("Fermer")?.click()],
  ])("closes on %s", (_cas, action) => {
    monter();
    ouvrir();
    expect(panneau()).not.toBeNull();
    act(action);
    expect(panneau()).toBeNull();
  });

  it("stays open on a press inside it", () => {
    monter();
    ouvrir();
    act(() => void liste("Mois").dispatchEvent(new PointerEvent("pointerdown", { bubbles: true })));
    expect(panneau()).not.toBeNull();
  });

  it("opens the system picker at the field's date and takes its choice", () => {
    monter("09/12/2026");
    const natif = racine.querySelector<HTMLInputElement>('input[type="date"]') as HTMLInputElement;
    const showPicker = vi.fn();
    Object.defineProperty(natif, "showPicker", { value: showPicker });
    ouvrir();
    cliquer(boutonTexte("Système"));
    expect(showPicker).toHaveBeenCalledOnce();
    expect(natif.value).toBe("2026-12-09");
    act(() => {
      natif.value = "2027-01-15";
      natif.dispatchEvent(new Event("change", { bubbles: true }));
    });
    expect(saisie().value).toBe("15/01/2027");
    expect(panneau()).toBeNull();
  });
});
