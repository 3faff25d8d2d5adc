// What an image of the documents is (the organisation's logo, signature and stamp): a PNG, JPEG or
// WebP under 2 MB that the engine decodes, carried inline as a Base64 data URL. The same rule
// admits a file in the settings, places a stored image on the print page and the viewer, and
// lets one reach the PDF generator.

export const TAILLE_IMAGE_MAX_OCTETS = 2 * 1024 * 1024;
export const MESSAGE_IMAGE_REFUSEE =
  "Impossible de charger ce fichier image : choisissez une image PNG, JPEG ou WebP de moins de 2 Mo, qui s'ouvre normalement.";

const SIGNATURES: readonly { type: string; octets: readonly (number | null)[] }[] = [
  { type: "image/png", octets: [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a] },
  { type: "image/jpeg", octets: [0xff, 0xd8, 0xff] },
  // "RIFF", four bytes of length, then "WEBP".
  { type: "image/webp", octets: [0x52, 0x49, 0x46, 0x46, null, null, null, null, 0x57, 0x45, 0x42, 0x50] },
];

/** The media type the first bytes announce, or null when they are not a PNG, JPEG or WebP image: names and claimed types play no part. */
export function typeImage(debut: Uint8Array): string | null {
  const trouvee = SIGNATURES.find(({ octets }) => debut.length >= octets.length && octets.every((o, i) => o === null || debut[i] === o));
  return trouvee?.type ?? null;
}

/**
 * Decodes the whole image: a right signature followed by damaged bytes passes the signature test
 * but not this one. Answers true when the engine has no decoder at all (there the signature
 * stands alone).
 */
export type DecodeurImage = (image: Blob) => Promise<boolean>;

/** The true media type of bytes that form an image of the documents, else null. */
export async function typeImageLisible(octets: Uint8Array<ArrayBuffer>, decoder: DecodeurImage): Promise<string | null> {
  if (octets.length === 0 || octets.length >= TAILLE_IMAGE_MAX_OCTETS) return null;
  const type = typeImage(octets);
  if (!type) return null;
  return (await decoder(new Blob([octets], { type }))) ? type : null;
}

/** Base64 has no quote, angle bracket, ampersand or blank: such an address cannot leave an HTML attribute. */
const ADRESSE_IMAGE = /^data:image\/(?:png|jpeg|webp);base64,[A-Za-z0-9+/]*={0,2}$/i;

/** The address unchanged when it has the form of an image of the documents, else nothing (the image is left out). */
export function imageSure(adresse: unknown): string | undefined {
  return typeof adresse === "string" && ADRESSE_IMAGE.test(adresse) ? adresse : undefined;
}
