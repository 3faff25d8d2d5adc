import { Badge } from "../../composants";
import { couleurSituation, texteSituation, type Situation } from "./situations";

/** A subscription's situation, coloured. */
export function BadgeSituation({ situation, devise }: { situation: Situation; devise: string }) {
  return <Badge ton={couleurSituation(situation)}>{texteSituation(situation, devise)}</Badge>;
}
