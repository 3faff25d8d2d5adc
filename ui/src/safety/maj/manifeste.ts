// The members of the service's answer that the program reads, each with its type checked.

export interface Manifeste {
  ok: boolean;
  latest_version?: string;
  message?: string;
  statut_certification?: string;
  sha256_binaire?: string;
  signature_ed25519_v2?: string;
  slug?: string;
  version_code?: number;
  platform?: string;
  filename?: string;
  download_url?: string;
  size_bytes?: number;
}

const texte = (objet: Record<string, unknown>, cle: string) => (typeof objet[cle] === "string" ? (objet[cle] as string) : undefined);
const nombre = (objet: Record<string, unknown>, cle: string) =>
  typeof objet[cle] === "number" && Number.isFinite(objet[cle]) ? (objet[cle] as number) : undefined;

/** The build code is signed as a number: "22" and 22 sign the same text. */
function codeVersion(valeur: unknown): number | undefined {
  if (valeur === undefined || valeur === null || typeof valeur === "boolean") return undefined;
  const n = Number(valeur);
  return Number.isFinite(n) ? n : undefined;
}

function sansVides<T extends object>(objet: T): T {
  return Object.fromEntries(Object.entries(objet).filter(([, v]) => v !== undefined)) as T;
}

/** Undefined when the text is not a JSON object. */
export function lireManifeste(corps: string): Manifeste | undefined {
  let valeur: unknown;
  try {
    valeur = JSON.parse(corps);
  } catch {
    return undefined;
  }
  if (typeof valeur !== "object" || valeur === null || Array.isArray(valeur)) return undefined;
  const o = valeur as Record<string, unknown>;
  return sansVides({
    ok: o["ok"] === true,
    latest_version: texte(o, "latest_version"),
    message: texte(o, "message"),
    statut_certification: texte(o, "statut_certification"),
    sha256_binaire: texte(o, "sha256_binaire"),
    signature_ed25519_v2: texte(o, "signature_ed25519_v2"),
    slug: texte(o, "slug"),
    version_code: codeVersion(o["version_code"]),
    platform: texte(o, "platform"),
    filename: texte(o, "filename"),
    download_url: texte(o, "download_url"),
    size_bytes: nombre(o, "size_bytes"),
  });
}

/** The installer's digest as the host compares it: trimmed, lower case. */
export const empreinteNormalisee = (manifeste: Manifeste): string => (manifeste.sha256_binaire ?? "").trim().toLowerCase();

/** A SHA-256 digest once normalised: 64 hexadecimal digits. */
export const empreinteValide = (manifeste: Manifeste): boolean => /^[0-9a-f]{64}$/.test(empreinteNormalisee(manifeste));

/** What the maker signs: slug, version, build code and digest joined with "|". */
export function texteSigne(manifeste: Manifeste): string {
  return [manifeste.slug ?? "", manifeste.latest_version ?? "", String(manifeste.version_code ?? 0), empreinteNormalisee(manifeste)].join("|");
}
