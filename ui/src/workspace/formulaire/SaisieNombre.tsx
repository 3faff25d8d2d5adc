// Entry of an amount or a count: typed freely while focused, shown grouped by thousands otherwise.
import type { TargetedEvent } from "preact";
import { useState } from "preact/hooks";
import { afficherSaisieNombre, lireSaisieNombre } from "../../data";

export interface ProprietesSaisieNombre {
  id: string;
  valeur: unknown;
  onChange: (valeur: number | "") => void;
  placeholder: string;
  obligatoire: boolean;
  invalide?: boolean;
  decritPar?: string;
}

export function SaisieNombre({ id, valeur, onChange, placeholder, obligatoire, invalide, decritPar }: ProprietesSaisieNombre) {
  // While focused, the text stays as typed so that a leading "-" or a half-typed number is not rewritten.
  const [texte, setTexte] = useState<string | null>(null);

  function frappe(evenement: TargetedEvent<HTMLInputElement>) {
    const saisi = evenement.currentTarget.value;
    setTexte(saisi);
    onChange(lireSaisieNombre(saisi));
  }

  return (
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
      aria-describedby={decritPar}
      onFocus={() => setTexte(afficherSaisieNombre(valeur, true))}
      onInput={frappe}
      onBlur={() => setTexte(null)}
    />
  );
}
