// Entry of an amount or a count: typed freely while focused, shown grouped by thousands otherwise.
// While focused, the value that will be saved is read back on its own line under the box, so that
// a slip is seen in time without covering the next field. Once shown, that line keeps its room when
// the focus leaves: the layout stays still under a pointer already pressing the button below.
// Taking the focus selects the whole amount, so that what is typed replaces it instead of
// joining digits left there (a leftover "500" and a typed "15 000" would read 50 015 000).
import type { TargetedEvent } from "preact";
import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { afficherSaisieNombre, lireSaisieNombre } from "../../data";
import { apercuSaisieNombre } from "./apercuNombre";

export interface ProprietesSaisieNombre {
  id: string;
  valeur: unknown;
  /** A number, "" when empty, or the text as typed when it is not a number (refused at save). */
  onChange: (valeur: number | string) => void;
  placeholder: string;
  obligatoire: boolean;
  /** The currency of a money field, for its preview; null for other numbers. */
  devise: string | null;
  invalide?: boolean;
  decritPar?: string;
  /** Decimals shown once the focus leaves; whole numbers by default. */
  decimales?: number;
}

export function SaisieNombre({ id, valeur, onChange, placeholder, obligatoire, devise, invalide, decritPar, decimales = 0 }: ProprietesSaisieNombre) {
  // While focused, the text stays as typed so that a leading "-" or a half-typed number is not rewritten.
  const [texte, setTexte] = useState<string | null>(null);
  const boite = useRef<HTMLInputElement>(null);
  const aSelectionner = useRef(false);
  // The press that gave the focus: its release would put the caret back where the pointer is.
  const pressionFocalisante = useRef(false);

  // After the render that swaps the grouped display for the typed text, which drops a selection.
  useLayoutEffect(() => {
    if (!aSelectionner.current) return;
    aSelectionner.current = false;
    if (boite.current && document.activeElement === boite.current) boite.current.select();
  });
  const apercu = texte === null ? "" : apercuSaisieNombre(texte, devise);
  const ligneApercuGardee = useRef(false);
  if (apercu) ligneApercuGardee.current = true;
  const idApercu = `${id}-apercu`;

  function frappe(evenement: TargetedEvent<HTMLInputElement>) {
    const saisi = evenement.currentTarget.value;
    setTexte(saisi);
    const lu = lireSaisieNombre(saisi);
    onChange(lu === null ? saisi : lu);
  }

  return (
    <div class="keldra-formulaire__nombre-cadre">
      <input
        ref={boite}
        id={id}
        class="keldra-saisie keldra-formulaire__nombre"
        type="text"
        inputMode="numeric"
        autoComplete="off"
        placeholder={placeholder}
        value={texte ?? afficherSaisieNombre(valeur, false, decimales)}
        required={obligatoire}
        aria-required={obligatoire}
        aria-invalid={invalide || undefined}
        aria-describedby={[decritPar, apercu ? idApercu : undefined].filter(Boolean).join(" ") || undefined}
        onFocus={(evenement) => {
          aSelectionner.current = true;
          setTexte(afficherSaisieNombre(valeur, true));
          evenement.currentTarget.select();
        }}
        onMouseDown={(evenement) => {
          pressionFocalisante.current = document.activeElement !== evenement.currentTarget;
        }}
        onMouseUp={(evenement) => {
          if (pressionFocalisante.current) evenement.preventDefault();
          pressionFocalisante.current = false;
        }}
        onInput={frappe}
        onBlur={() => setTexte(null)}
      />
      {apercu ? (
        <p id={idApercu} class="keldra-formulaire__apercu" aria-live="polite">
          {apercu}
        </p>
      ) : (
        ligneApercuGardee.current && (
          <p class="keldra-formulaire__apercu keldra-formulaire__apercu--vide" aria-hidden="true">
            {"\u00A0"}
          </p>
        )
      )}
    </div>
  );
}
