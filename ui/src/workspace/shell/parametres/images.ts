// Which images the documents accept: the file's own first bytes decide, never its name or the
// type the system claims, since the data URL is inlined as is into every printed page.

export const TAILLE_IMAGE_MAX_OCTETS = 2 * 1024 * 1024;
export const MESSAGE_IMAGE_ILLISIBLE = "Impossible de charger ce fichier image.";

const SIGNATURES: readonly { type: string; octets: readonly (number | null)[] }[] = [
  { type: "image/png", octets: [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a] },
  { type: "image/jpeg", octets: [0xff, 0xd8, 0xff] },
  // "RIFF", four bytes of length, then "WEBP".
  { type: "image/webp", octets: [0x52, 0x49, 0x46, 0x46, null, null, null, null, 0x57, 0x45, 0x42, 0x50] },
];

/** The media type the bytes really hold, or null when they are not a PNG, JPEG or WebP image. */
export function typeImage(debut: Uint8Array): string | null {
  const trouvee = SIGNATURES.find(({ octets }) => debut.length >= octets.length && octets.every((o, i) => o === null || debut[i] === o));
  return trouvee?.type ?? null;
}

function enBase64(octets: Uint8Array): string {
  let binaire = "";
  const tranche = 0x8000;
  for (let i = 0; i < octets.length; i += tranche) binaire += String.fromCharCode(...octets.subarray(i, i + tranche));
  return btoa(binaire);
}

export type ImageLue = { ok: true; dataUrl: string } | { ok: false; message: string };

/** The data URL of an accepted image, under its true media type. */
export async function lireImage(fichier: Blob): Promise<ImageLue> {
  if (fichier.size === 0 || fichier.size >= TAILLE_IMAGE_MAX_OCTETS) return { ok: false, message: MESSAGE_IMAGE_ILLISIBLE };
  try {
    const octets = new Uint8Array(await fichier.arrayBuffer());
    const type = typeImage(octets);
    if (!type) return { ok: false, message: MESSAGE_IMAGE_ILLISIBLE };
    return { ok: true, dataUrl: `data:${type};base64,${enBase64(octets)}` };
  } catch {
    return { ok: false, message: MESSAGE_IMAGE_ILLISIBLE };
  }
}
