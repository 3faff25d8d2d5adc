// The member's number for a reminder: the international number WhatsApp wants, read by the one
// rule every WhatsApp link of the application uses, and, when it cannot be used, why — the
// button is disabled with that reason.

import { numeroInternational } from "../../documents";

export type NumeroWhatsApp = { ok: true; numero: string } | { ok: false; message: string };

// A "+" may only lead, before the digits (an opening bracket may come first: "(+33) 6…").
const CARACTERES_PERMIS = /^[\s(]*\+?[0-9\s().\-]*$/;
/** No international number exceeds 15 digits (ITU E.164). */
const CHIFFRES_MAX = 15;

/** `paysCode` is the organisation's country ("CG"), whose code a number typed without one takes. */
export function numeroWhatsApp(saisi: unknown, paysCode: string): NumeroWhatsApp {
  const texte = typeof saisi === "string" ? saisi.trim() : "";
  if (texte === "") return { ok: false, message: "Pas de numéro WhatsApp dans la fiche." };
  if (!CARACTERES_PERMIS.test(texte)) return { ok: false, message: `Numéro illisible : « ${texte} ».` };
  const numero = numeroInternational(texte, paysCode);
  if (numero !== "") return { ok: true, numero };
  const trop = texte.replace(/\D/g, "").replace(/^00/, "").length > CHIFFRES_MAX;
  return { ok: false, message: trop ? `Numéro trop long : « ${texte} ».` : `Numéro incomplet : « ${texte} ».` };
}
