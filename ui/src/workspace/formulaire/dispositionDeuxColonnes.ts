// Where each field goes between phones and wide screens (tablets): two columns, so that labels
// and dates keep their full text where four fields to a row would cut them; prose takes a line.

import type { DefinitionChamp } from "../../data";
import { profilChamp } from "./disposition";
import type { CelluleTelephone } from "./dispositionTelephone";

export function dispositionDeuxColonnes(champs: readonly DefinitionChamp[]): CelluleTelephone[] {
  return champs.map((champ) => ({ cle: champ.cle, part: profilChamp(champ).profil === "pleine" ? "pleine" : "demi" }));
}
