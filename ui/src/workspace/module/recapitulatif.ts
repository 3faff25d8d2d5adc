// The record's WhatsApp summary handed to the link service, from the record view or the share
// button of its A4 preview. It goes to the record's own telephone number when it has one;
// otherwise WhatsApp lets the user choose whom to send it to.

import { ouvrirWhatsApp } from "../../bridge";
import type { DefinitionModule, Enregistrement, ProfilStructure } from "../../data";
import { numeroInternational, recapitulatifWhatsApp } from "../../documents";
import { estCleTelephone } from "../formulaire/motsCles";

export const WHATSAPP_OUVERT = "WhatsApp ouvert avec le récapitulatif de la fiche.";

function destinataire(module: DefinitionModule, enregistrement: Enregistrement, paysCode: string): string {
  const champ = module.champs.find((c) => estCleTelephone(c.cle));
  const saisi = champ ? enregistrement[champ.cle] : undefined;
  return typeof saisi === "string" ? numeroInternational(saisi, paysCode) : "";
}

export async function envoyerRecapitulatif(
  module: DefinitionModule,
  enregistrement: Enregistrement,
  structure: ProfilStructure,
  devise: string,
): Promise<string> {
  await ouvrirWhatsApp(
    recapitulatifWhatsApp(module, enregistrement, structure.nomOrganisme, devise),
    destinataire(module, enregistrement, structure.paysCode),
  );
  return WHATSAPP_OUVERT;
}
