// A masked six-digit PIN field: numeric keyboard, digits only.
import { nettoyerPin } from "../assistant/creation";

export interface ProprietesChampPin {
  id: string;
  valeur: string;
  onChange: (pin: string) => void;
  erreur?: boolean;
  desactive?: boolean;
  autoFocus?: boolean;
  placeholder?: string;
  decritPar?: string;
}

export function ChampPin({ id, valeur, onChange, erreur, desactive, autoFocus, placeholder, decritPar }: ProprietesChampPin) {
  return (
    <input
      id={id}
      class={`keldra-saisie keldra-pin${erreur ? " keldra-pin--erreur" : ""}`}
      type="password"
      inputMode="numeric"
      pattern="[0-9]*"
      autoComplete="off"
      maxLength={6}
      value={valeur}
      placeholder={placeholder}
      disabled={desactive}
      autoFocus={autoFocus}
      aria-invalid={erreur || undefined}
      aria-describedby={decritPar}
      onInput={(e) => {
        const champ = e.currentTarget;
        const propre = nettoyerPin(champ.value);
        // Keep the field in step even when the cleaned value equals the previous state.
        if (champ.value !== propre) champ.value = propre;
        onChange(propre);
      }}
    />
  );
}
