// From text to the codeword sequence placed in the symbol: byte mode, padding, error correction
// per block, interleaving.
import { correction } from "./reedSolomon";
import { capaciteOctets, versionPour, type VersionQr } from "./versions";

const MODE_OCTET = 0b0100;
const OCTETS_BOURRAGE = [0xec, 0x11] as const;

class FluxBits {
  readonly bits: number[] = [];
  ajouter(valeur: number, longueur: number) {
    for (let i = longueur - 1; i >= 0; i--) this.bits.push((valeur >>> i) & 1);
  }
}

export interface DonneesQr {
  version: VersionQr;
  /** The data codewords, before error correction. */
  octetsDonnees: Uint8Array;
}

/** Texts longer than the largest version holds lose their end: a QR code never fails to draw. */
export function donneesQr(texte: string): DonneesQr {
  const utf8 = new TextEncoder().encode(texte);
  const version = versionPour(utf8.length);
  const octets = utf8.subarray(0, capaciteOctets(version));
  const capaciteBits = version.octetsDonnees * 8;

  const flux = new FluxBits();
  flux.ajouter(MODE_OCTET, 4);
  flux.ajouter(octets.length, 8);
  for (const octet of octets) flux.ajouter(octet, 8);
  flux.ajouter(0, Math.min(4, capaciteBits - flux.bits.length));
  flux.ajouter(0, (8 - (flux.bits.length % 8)) % 8);

  const octetsDonnees = new Uint8Array(version.octetsDonnees);
  const utilises = flux.bits.length / 8;
  for (let i = 0; i < utilises; i++) {
    let octet = 0;
    for (let b = 0; b < 8; b++) octet = (octet << 1) | flux.bits[i * 8 + b];
    octetsDonnees[i] = octet;
  }
  for (let i = utilises; i < octetsDonnees.length; i++) octetsDonnees[i] = OCTETS_BOURRAGE[(i - utilises) % 2];
  return { version, octetsDonnees };
}

/** Data codewords of every block in turn, then their correction codewords likewise. */
export function sequenceCodewords({ version, octetsDonnees }: DonneesQr): Uint8Array {
  const longueurBloc = octetsDonnees.length / version.blocs;
  const e = version.octetsCorrectionParBloc;
  const blocs = Array.from({ length: version.blocs }, (_, b) => octetsDonnees.subarray(b * longueurBloc, (b + 1) * longueurBloc));
  const corrections = blocs.map((bloc) => correction(bloc, e));

  const sequence: number[] = [];
  for (let i = 0; i < longueurBloc; i++) for (const bloc of blocs) sequence.push(bloc[i]);
  for (let i = 0; i < e; i++) for (const ec of corrections) sequence.push(ec[i]);
  return Uint8Array.from(sequence);
}
