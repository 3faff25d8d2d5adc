// Version numbers as the maker writes them: major.minor.patch, an optional leading "v".

function parties(version: string): number[] {
  const morceaux = version.trim().replace(/^[vV]/, "").split(".");
  return [0, 1, 2].map((i) => {
    const chiffres = /^\d+/.exec(morceaux[i] ?? "");
    return chiffres ? Number.parseInt(chiffres[0], 10) : 0;
  });
}

/** 1 when a is newer than b, -1 when older, 0 when the three numbers are equal. */
export function comparerVersions(a: string, b: string): 1 | 0 | -1 {
  const pa = parties(a);
  const pb = parties(b);
  for (let i = 0; i < 3; i++) {
    const x = pa[i] ?? 0;
    const y = pb[i] ?? 0;
    if (x !== y) return x > y ? 1 : -1;
  }
  return 0;
}
