// Standard Base64 (RFC 4648, with "=" padding) for file content handed to the host.

/** Bytes per slice when building the one-character-per-byte string: keeps argument lists small. */
export const TAILLE_TRANCHE_BASE64 = 32768;

export function octetsEnBase64(octets: Uint8Array): string {
  let binaire = "";
  for (let debut = 0; debut < octets.length; debut += TAILLE_TRANCHE_BASE64) {
    const tranche = octets.subarray(debut, debut + TAILLE_TRANCHE_BASE64);
    binaire += String.fromCharCode.apply(null, tranche as unknown as number[]);
  }
  return btoa(binaire);
}

/** The text is encoded as UTF-8 first. */
export function texteEnBase64(texte: string): string {
  return octetsEnBase64(new TextEncoder().encode(texte));
}

/** Throws on a character outside the Base64 alphabet (callers turn it into their message). */
export function base64EnOctets(base64: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(base64);
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i += 1) octets[i] = binaire.charCodeAt(i);
  return octets;
}
