// An icon of the shared set: a square decorative image, hidden from assistive technology.

export interface ProprietesIcone {
  /** File name in the "icones" folder, without ".svg". */
  nom: string;
  /** Side in px. */
  taille?: number;
  class?: string;
}

export function Icone({ nom, taille = 20, class: classe }: ProprietesIcone) {
  return (
    <img
      class={classe ? `keldra-icone ${classe}` : "keldra-icone"}
      src={`/icones/${nom}.svg`}
      alt=""
      aria-hidden="true"
      width={taille}
      height={taille}
      draggable={false}
    />
  );
}
