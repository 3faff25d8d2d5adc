// The recipient of a WhatsApp message as click-to-chat links want it: the international number,
// digits only. People type numbers the way they say them at home ("06 612 48 30"), so a number
// without its country code is read as one of the organisation's country.

import { paysParCode } from "../../data";

/**
 * Countries whose national numbers begin with a 0 that stays after the country code
 * (+242 06 612 48 30). Elsewhere a leading 0 is the trunk prefix dialled at home only
 * (081 234 5678 in Kinshasa is +243 81 234 5678).
 */
const ZERO_NATIONAL_GARDE: ReadonlySet<string> = new Set(["CG", "CI", "GA", "BJ"]);

/** No national number of the listed countries is longer: more digits already carry a country code. */
const CHIFFRES_NATIONAUX_MAX = 10;
const CHIFFRES_NATIONAUX_MIN = 6;
/** The shortest and longest international numbers (ITU E.164). */
const CHIFFRES_INTERNATIONAUX_MIN = 8;
const CHIFFRES_INTERNATIONAUX_MAX = 15;

/** The international number in digits, or empty when the text holds no usable number. */
export function numeroInternational(saisi: string, paysCode: string): string {
  const texte = saisi.trim();
  // "+33 (0)6…": the bracketed 0 is the trunk prefix, not dialled from abroad.
  const chiffres = texte.replace(/\(0\)/g, "").replace(/\D/g, "");
  let numero: string;
  if (texte.startsWith("+")) numero = chiffres;
  else if (chiffres.startsWith("00")) numero = chiffres.slice(2);
  else if (chiffres.length > CHIFFRES_NATIONAUX_MAX) numero = chiffres;
  else {
    const pays = paysParCode(paysCode);
    const national = ZERO_NATIONAL_GARDE.has(pays.code) ? chiffres : chiffres.replace(/^0/, "");
    if (national.length < CHIFFRES_NATIONAUX_MIN) return "";
    numero = pays.indicatif.replace(/\D/g, "") + national;
  }
  return numero.length >= CHIFFRES_INTERNATIONAUX_MIN && numero.length <= CHIFFRES_INTERNATIONAUX_MAX ? numero : "";
}
