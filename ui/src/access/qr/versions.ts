// The level-L rows of the standard's tables, versions 1 to 8: the only ones this encoder draws.

export interface VersionQr {
  numero: number;
  /** Modules per side. */
  taille: number;
  octetsDonnees: number;
  octetsCorrectionParBloc: number;
  blocs: number;
  centresAlignement: readonly number[];
}

export const VERSIONS: readonly VersionQr[] = [
  { numero: 1, taille: 21, octetsDonnees: 19, octetsCorrectionParBloc: 7, blocs: 1, centresAlignement: [] },
  { numero: 2, taille: 25, octetsDonnees: 34, octetsCorrectionParBloc: 10, blocs: 1, centresAlignement: [6, 18] },
  { numero: 3, taille: 29, octetsDonnees: 55, octetsCorrectionParBloc: 15, blocs: 1, centresAlignement: [6, 22] },
  { numero: 4, taille: 33, octetsDonnees: 80, octetsCorrectionParBloc: 20, blocs: 1, centresAlignement: [6, 26] },
  { numero: 5, taille: 37, octetsDonnees: 108, octetsCorrectionParBloc: 26, blocs: 1, centresAlignement: [6, 30] },
  { numero: 6, taille: 41, octetsDonnees: 136, octetsCorrectionParBloc: 18, blocs: 2, centresAlignement: [6, 34] },
  { numero: 7, taille: 45, octetsDonnees: 156, octetsCorrectionParBloc: 20, blocs: 2, centresAlignement: [6, 22, 38] },
  { numero: 8, taille: 49, octetsDonnees: 194, octetsCorrectionParBloc: 24, blocs: 2, centresAlignement: [6, 24, 42] },
];

/** Level L with mask pattern 0, after the standard's BCH code and mask. */
export const INFO_FORMAT = 0x77c4;

/** Only versions 7 and up carry version information. */
export const INFO_VERSION: Readonly<Record<number, number>> = { 7: 0x07c94, 8: 0x085bc };

/** Mode indicator and character count take two bytes of every version's capacity. */
const OCTETS_ENTETE = 2;

/** The smallest version that holds n bytes; past the largest, the largest (which then cuts the text). */
export function versionPour(n: number): VersionQr {
  return VERSIONS.find((v) => v.octetsDonnees >= n + OCTETS_ENTETE) ?? VERSIONS[VERSIONS.length - 1];
}

export function capaciteOctets(version: VersionQr): number {
  return version.octetsDonnees - OCTETS_ENTETE;
}
