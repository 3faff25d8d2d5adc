// The member's number as WhatsApp wants it in a click-to-chat link: the country code and the
// number, digits only. Numbers are typed as people write them ("06 612 48 30", "+242 06…",
// "00 33 6…"); one without a country code is taken to be of the gym's own country.

export type NumeroWhatsApp = { ok: true; numero: string } | { ok: false; message: string };

// Where a leading 0 is only dialled inside the country, the international form drops it; in the
// other countries of the list the 0 is part of the number itself (Congo: +242 06 612 48 30).
const INDICATIFS_SANS_ZERO: readonly string[] = ["243"];

// A "+" may only lead, before the digits (an opening bracket may come first: "(+33) 6…").
const CARACTERES_PERMIS = /^[\s(]*\+?[0-9\s().\-]*$/;
const INTERNATIONAL = /^[\s(]*\+/;
// The shortest national numbers of the region count 8 digits; with a country code, at least 10;
// no international number exceeds 15.
const NATIONAL_MIN = 8;
const INTERNATIONAL_MIN = 10;
const INTERNATIONAL_MAX = 15;

/** `indicatif` is the organisation's country code as listed ("+242"). */
export function numeroWhatsApp(saisi: unknown, indicatif: string): NumeroWhatsApp {
  const texte = typeof saisi === "string" ? saisi.trim() : "";
  if (texte === "") return { ok: false, message: "Pas de numéro WhatsApp dans la fiche." };
  if (!CARACTERES_PERMIS.test(texte)) return { ok: false, message: `Numéro illisible : « ${texte} ».` };
  const chiffres = texte.replace(/[^0-9]/g, "");
  const pays = indicatif.replace(/[^0-9]/g, "");
  let numero: string;
  if (INTERNATIONAL.test(texte)) numero = chiffres;
  else if (chiffres.startsWith("00")) numero = chiffres.slice(2);
  else if (chiffres.startsWith(pays) && chiffres.length - pays.length >= NATIONAL_MIN) numero = chiffres;
  else {
    const national = INDICATIFS_SANS_ZERO.includes(pays) ? chiffres.replace(/^0/, "") : chiffres;
    numero = national.length >= NATIONAL_MIN ? pays + national : "";
  }
  if (numero.length < INTERNATIONAL_MIN) return { ok: false, message: `Numéro incomplet : « ${texte} ».` };
  if (numero.length > INTERNATIONAL_MAX) return { ok: false, message: `Numéro trop long : « ${texte} ».` };
  return { ok: true, numero };
}
