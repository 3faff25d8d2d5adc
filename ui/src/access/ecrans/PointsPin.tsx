// Six dots, one filled per digit typed.
import { LONGUEUR_PIN } from "../assistant/creation";

export function PointsPin({ nombre, erreur }: { nombre: number; erreur: boolean }) {
  return (
    <div class={`keldra-points${erreur ? " keldra-points--erreur" : ""}`} aria-hidden="true">
      {Array.from({ length: LONGUEUR_PIN }, (_, i) => (
        <span class={`keldra-point${i < nombre ? " keldra-point--plein" : ""}`} />
      ))}
    </div>
  );
}
