// The record's WhatsApp summary handed to the link service, from the record view or the share
// button of its A4 preview.

import { ouvrirWhatsApp } from "../../bridge";
import type { DefinitionModule, Enregistrement, ProfilStructure } from "../../data";
import { recapitulatifWhatsApp } from "../../documents";

export const WHATSAPP_OUVERT = "WhatsApp ouvert avec le récapitulatif de la fiche.";

export async function envoyerRecapitulatif(
  module: DefinitionModule,
  enregistrement: Enregistrement,
  structure: ProfilStructure,
  devise: string,
): Promise<string> {
  await ouvrirWhatsApp(recapitulatifWhatsApp(module, enregistrement, structure.nomOrganisme, devise));
  return WHATSAPP_OUVERT;
}
