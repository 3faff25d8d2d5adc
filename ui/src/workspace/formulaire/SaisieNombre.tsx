// Entry of an amount or a count: typed freely while focused, shown grouped by thousands otherwise.
// While focused, the value that will be saved floats under the box, so that a slip is seen in time;
// floating, it leaves the layout still when the focus leaves for the button under the pointer.
import type { TargetedEvent } from "preact";
import { useState } from "preact/hooks";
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
}

export function SaisieNombre({ id, valeur, onChange, placeholder, obligatoire, devise, invalide, decritPar }: ProprietesSaisieNombre) {
  // While focused, the text stays as typed so that a leading "-" or a half-typed number is not rewritten.
  const [texte, setTexte] = useState<string | null>(null);
  const apercu = texte === null ? "" : apercuSaisieNombre(texte, devise);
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
        id={id}
        class="keldra-saisie keldra-formulaire__nombre"
        type="text"
        inputMode="numeric"
        autoComplete="off"
        placeholder={placeholder}
        value={texte ?? afficherSaisieNombre(valeur)}
        required={obligatoire}
        aria-required={obligatoire}
        aria-invalid={invalide || undefined}
        aria-describedby={[decritPar, apercu ? idApercu : undefined].filter(Boolean).join(" ") || undefined}
        onFocus={() => setTexte(afficherSaisieNombre(valeur, true))}
        onInput={frappe}
        onBlur={() => setTexte(null)}
      />
      {apercu && (
        <p id={idApercu} class="keldra-formulaire__apercu" aria-live="polite">
          {apercu}
        </p>
      )}
    </div>
  );
}
