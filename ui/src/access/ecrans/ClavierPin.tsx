// On-screen keypad: 1 to 9, then "Effacer", 0 and "OK".

export interface ProprietesClavier {
  onChiffre: (chiffre: string) => void;
  onEffacer: () => void;
  onValider: () => void;
  /** "OK" is offered only with a complete PIN. */
  peutValider: boolean;
  /** During a check every key is inert. */
  occupe: boolean;
}

const CHIFFRES = ["1", "2", "3", "4", "5", "6", "7", "8", "9"];

export function ClavierPin({ onChiffre, onEffacer, onValider, peutValider, occupe }: ProprietesClavier) {
  return (
    <div class="keldra-clavier" role="group" aria-label="Clavier du code PIN">
      {CHIFFRES.map((c) => (
        <button type="button" class="keldra-touche" disabled={occupe} onClick={() => onChiffre(c)}>
          {c}
        </button>
      ))}
      <button type="button" class="keldra-touche keldra-touche--action" disabled={occupe} onClick={onEffacer}>
        Effacer
      </button>
      <button type="button" class="keldra-touche" disabled={occupe} onClick={() => onChiffre("0")}>
        0
      </button>
      <button type="button" class="keldra-touche keldra-touche--ok" disabled={occupe || !peutValider} onClick={onValider}>
        OK
      </button>
    </div>
  );
}
