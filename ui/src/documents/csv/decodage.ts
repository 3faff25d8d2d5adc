// The bytes of a chosen CSV file as text. Spreadsheets set up in French save CSV files in
// Windows-1252 unless told otherwise; such a file is not valid UTF-8, and read as Windows-1252
// (where every byte is a character) its accents come out right.
//
// Windows-1252 is decoded here rather than by TextDecoder: some engines (Node among them) give
// Latin-1 under that name, which turns "œ", "€" or "’" into control characters.

export type EncodageCsv = "UTF-8" | "Windows-1252";

export interface TexteCsv {
  texte: string;
  encodage: EncodageCsv;
}

/** The characters of bytes 0x80 to 0x9F; every other byte is the Latin-1 character of its value. */
const PLAGE_80_9F = "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
/** The character of each byte. */
const CARACTERES = Uint16Array.from({ length: 256 }, (_, octet) => (octet >= 0x80 && octet <= 0x9f ? PLAGE_80_9F.charCodeAt(octet - 0x80) : octet));

/** Characters built per call of String.fromCharCode, well under the engines' argument limits. */
const MORCEAU = 8192;

function windows1252(octets: Uint8Array): string {
  const unites = new Uint16Array(octets.length);
  for (let rang = 0; rang < octets.length; rang++) unites[rang] = CARACTERES[octets[rang] as number] as number;
  let texte = "";
  for (let debut = 0; debut < unites.length; debut += MORCEAU) {
    texte += String.fromCharCode(...unites.subarray(debut, debut + MORCEAU));
  }
  return texte;
}

export function decoderCsv(octets: ArrayBuffer | Uint8Array): TexteCsv {
  try {
    return { texte: new TextDecoder("utf-8", { fatal: true }).decode(octets), encodage: "UTF-8" };
  } catch {
    return { texte: windows1252(octets instanceof Uint8Array ? octets : new Uint8Array(octets)), encodage: "Windows-1252" };
  }
}
