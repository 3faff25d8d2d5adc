// The module matrix: function patterns, data placed in the zigzag with mask pattern 0, format
// and version information.
import { donneesQr, sequenceCodewords } from "./message";
import { INFO_FORMAT, INFO_VERSION, type VersionQr } from "./versions";

/** true dark, false light, null not yet set. */
export type Module = boolean | null;

export interface MatriceQr {
  version: VersionQr;
  modules: Module[][];
}

class Grille {
  readonly modules: Module[][];
  readonly reserve: boolean[][];
  constructor(readonly taille: number) {
    this.modules = Array.from({ length: taille }, () => new Array<Module>(taille).fill(null));
    this.reserve = Array.from({ length: taille }, () => new Array<boolean>(taille).fill(false));
  }
  fonction(ligne: number, colonne: number, fonce: boolean) {
    this.modules[ligne][colonne] = fonce;
    this.reserve[ligne][colonne] = true;
  }
}

function reperes(g: Grille) {
  const n = g.taille;
  for (const [r0, c0] of [[0, 0], [0, n - 7], [n - 7, 0]]) {
    for (let dr = -1; dr <= 7; dr++) {
      for (let dc = -1; dc <= 7; dc++) {
        const r = r0 + dr;
        const c = c0 + dc;
        if (r < 0 || r >= n || c < 0 || c >= n) continue;
        const dansCarre = dr >= 0 && dr <= 6 && dc >= 0 && dc <= 6;
        const bord = dr === 0 || dr === 6 || dc === 0 || dc === 6;
        const centre = dr >= 2 && dr <= 4 && dc >= 2 && dc <= 4;
        g.fonction(r, c, dansCarre && (bord || centre));
      }
    }
  }
}

function synchronisation(g: Grille) {
  for (let k = 8; k <= g.taille - 9; k++) {
    g.fonction(6, k, k % 2 === 0);
    g.fonction(k, 6, k % 2 === 0);
  }
}

function alignements(g: Grille, centres: readonly number[]) {
  const n = g.taille;
  const dansUnRepere = (r: number, c: number) => (r === 6 && c === 6) || (r === 6 && c === n - 7) || (r === n - 7 && c === 6);
  for (const r of centres) {
    for (const c of centres) {
      if (dansUnRepere(r, c)) continue;
      for (let dr = -2; dr <= 2; dr++) {
        for (let dc = -2; dc <= 2; dc++) g.fonction(r + dr, c + dc, Math.max(Math.abs(dr), Math.abs(dc)) !== 1);
      }
    }
  }
}

/** Reserved now so that data placement skips them; drawn once the data is in place. */
function reserverFormat(g: Grille) {
  const n = g.taille;
  for (let k = 0; k <= 8; k++) {
    if (k === 6) continue;
    g.reserve[8][k] = true;
    g.reserve[k][8] = true;
  }
  for (let k = 0; k < 8; k++) {
    g.reserve[8][n - 1 - k] = true;
    g.reserve[n - 1 - k][8] = true;
  }
}

function infoVersion(g: Grille, numero: number) {
  const info = INFO_VERSION[numero];
  if (info === undefined) return;
  const n = g.taille;
  for (let i = 0; i < 18; i++) {
    const fonce = ((info >>> i) & 1) === 1;
    const a = Math.floor(i / 3);
    const b = n - 11 + (i % 3);
    g.fonction(a, b, fonce);
    g.fonction(b, a, fonce);
  }
}

function placerDonnees(g: Grille, sequence: Uint8Array) {
  const n = g.taille;
  const totalBits = sequence.length * 8;
  let indice = 0;
  let montant = true;
  for (let droite = n - 1; droite >= 1; droite -= 2) {
    if (droite === 6) droite = 5;
    for (let pas = 0; pas < n; pas++) {
      const ligne = montant ? n - 1 - pas : pas;
      for (const colonne of [droite, droite - 1]) {
        if (g.reserve[ligne][colonne]) continue;
        let bit = false;
        if (indice < totalBits) bit = ((sequence[indice >>> 3] >>> (7 - (indice & 7))) & 1) === 1;
        indice++;
        g.modules[ligne][colonne] = (ligne + colonne) % 2 === 0 ? !bit : bit;
      }
    }
    montant = !montant;
  }
}

function infoFormat(g: Grille) {
  const n = g.taille;
  for (let i = 0; i < 15; i++) {
    const fonce = ((INFO_FORMAT >>> i) & 1) === 1;
    if (i < 6) g.fonction(i, 8, fonce);
    else if (i < 8) g.fonction(i + 1, 8, fonce);
    else g.fonction(n - 15 + i, 8, fonce);

    if (i < 8) g.fonction(8, n - 1 - i, fonce);
    else if (i === 8) g.fonction(8, 7, fonce);
    else g.fonction(8, 14 - i, fonce);
  }
}

export function matriceQr(texte: string): MatriceQr {
  const donnees = donneesQr(texte);
  const { version } = donnees;
  const g = new Grille(version.taille);
  reperes(g);
  synchronisation(g);
  alignements(g, version.centresAlignement);
  g.fonction(version.taille - 8, 8, true);
  reserverFormat(g);
  infoVersion(g, version.numero);
  placerDonnees(g, sequenceCodewords(donnees));
  infoFormat(g);
  return { version, modules: g.modules };
}
