// Whether a manifest may be trusted, in the order that gives the user the most useful reason:
// certification, digest, signature shape, then the signature itself under the maker's keys.
import { verifyAsync } from "@noble/ed25519";
import { empreinteValide, texteSigne, type Manifeste } from "./manifeste";

export const RAISONS_REFUS = {
  nonCertifiee: "Cette version n'est pas encore certifiée à 100 % par KELDRA.",
  empreinte: "Empreinte de sécurité SHA-256 absente ou invalide.",
  signatureTronquee: "Signature numérique Ed25519 absente ou tronquée.",
  signatureRefusee: "Signature numérique Ed25519 refusée par votre application.",
} as const;

export const STATUT_CERTIFIE = "CERTIFIEE_100_POURCENT";

export interface Verification {
  valide: boolean;
  raison: string;
}

/** Base64url with or without "=" padding; undefined when the text is not base64 at all. */
export function decoderBase64Url(texte: string): Uint8Array | undefined {
  const standard = texte.trim().replace(/-/g, "+").replace(/_/g, "/");
  const complete = standard + "=".repeat((4 - (standard.length % 4)) % 4);
  try {
    const binaire = atob(complete);
    return Uint8Array.from(binaire, (c) => c.charCodeAt(0));
  } catch {
    return undefined;
  }
}

async function verifieSousUneCle(signature: Uint8Array, message: Uint8Array, cles: readonly string[]): Promise<boolean> {
  for (const cle of cles) {
    const octets = decoderBase64Url(cle);
    if (octets?.length !== 32) continue;
    try {
      // RFC 8032's strict reading: no non-canonical encodings accepted.
      if (await verifyAsync(signature, message, octets, { zip215: false })) return true;
    } catch {
      // A key that is not a curve point verifies nothing.
    }
  }
  return false;
}

export async function verifierManifeste(manifeste: Manifeste, cles: readonly string[]): Promise<Verification> {
  const refus = (raison: string): Verification => ({ valide: false, raison });
  if (manifeste.statut_certification !== STATUT_CERTIFIE) return refus(RAISONS_REFUS.nonCertifiee);
  if (!empreinteValide(manifeste)) return refus(RAISONS_REFUS.empreinte);
  const signature = decoderBase64Url(manifeste.signature_ed25519_v2 ?? "");
  if (signature?.length !== 64) return refus(RAISONS_REFUS.signatureTronquee);
  const message = new TextEncoder().encode(texteSigne(manifeste));
  if (!(await verifieSousUneCle(signature, message, cles))) return refus(RAISONS_REFUS.signatureRefusee);
  return { valide: true, raison: "" };
}
