// A modal dialog over a dimmed page: a title, a text and its buttons. Focus moves into it on
// opening, stays inside while it is open and goes back where it was when it closes.
import type { ComponentChildren } from "preact";
import { useEffect, useId, useRef } from "preact/hooks";

export interface ProprietesDialogue {
  titre: string;
  children: ComponentChildren;
  /** The buttons, in reading order. */
  actions: ComponentChildren;
  /** Called on Escape; without it Escape does nothing. */
  onEchap?: () => void;
  /** "alertdialog" for a question that needs an answer. */
  role?: "dialog" | "alertdialog";
  /** The dialog's accessible name when it is not its title. */
  libelle?: string;
}

const FOCALISABLES = 'button:not([disabled]), [href], input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

export function Dialogue({ titre, children, actions, onEchap, role = "dialog", libelle }: ProprietesDialogue) {
  const id = useId();
  const boite = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const avant = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    // A dialog that asks for a value takes the typing at once; otherwise the safe answer (the
    // primary button) takes the focus, never a destructive one.
    const champ = boite.current?.querySelector<HTMLElement>(".keldra-dialogue__texte :is(input, select, textarea):not([disabled])");
    const actions = boite.current?.querySelector(".keldra-dialogue__actions");
    const cible =
      champ ?? actions?.querySelector<HTMLElement>(".keldra-bouton--primaire:not([disabled])") ?? actions?.querySelector<HTMLElement>(FOCALISABLES);
    (cible ?? boite.current)?.focus();
    return () => avant?.focus();
  }, []);

  function touche(evenement: KeyboardEvent) {
    if (evenement.key === "Escape" && onEchap) {
      evenement.preventDefault();
      onEchap();
      return;
    }
    if (evenement.key !== "Tab" || !boite.current) return;
    const elements = Array.from(boite.current.querySelectorAll<HTMLElement>(FOCALISABLES));
    if (elements.length === 0) return;
    const premier = elements[0] as HTMLElement;
    const dernier = elements[elements.length - 1] as HTMLElement;
    if (evenement.shiftKey && document.activeElement === premier) {
      evenement.preventDefault();
      dernier.focus();
    } else if (!evenement.shiftKey && document.activeElement === dernier) {
      evenement.preventDefault();
      premier.focus();
    }
  }

  return (
    <div class="keldra-voile">
      <div
        ref={boite}
        class="keldra-dialogue"
        role={role}
        aria-modal="true"
        aria-label={libelle}
        aria-labelledby={libelle ? undefined : `${id}-titre`}
        aria-describedby={`${id}-texte`}
        tabIndex={-1}
        onKeyDown={touche}
      >
        <h2 id={`${id}-titre`} class="keldra-dialogue__titre">
          {titre}
        </h2>
        <div id={`${id}-texte`} class="keldra-dialogue__texte">
          {children}
        </div>
        <div class="keldra-dialogue__actions">{actions}</div>
      </div>
    </div>
  );
}
