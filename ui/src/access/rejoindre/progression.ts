// The sign-in's derivations, run side by side, with a progress line naming the one still awaited.
import type { Hacher } from "./corps";

export interface Derivation {
  /** What the line says while this derivation is awaited. */
  libelle: string;
  secret: string;
  sel: string;
}

export const LIBELLES_DERIVATION = {
  pin: "Vérification du PIN",
  motDePasse: "Vérification du mot de passe",
  nouveauPin: "Préparation de votre nouveau PIN",
  nouveauMdp: "Préparation de votre nouveau mot de passe",
} as const;

export function texteProgression(libelle: string, rang: number, total: number): string {
  return `${libelle}… ${rang}/${total}`;
}

/**
 * The hashes in the order given. The line names the first derivation not finished yet, so with all
 * of them running at once it moves on as soon as the one it names is done.
 */
export async function deriverEnSuivant(derivations: readonly Derivation[], hacher: Hacher, surProgression: (texte: string) => void): Promise<string[]> {
  const finies = derivations.map(() => false);
  const annoncer = () => {
    const rang = finies.indexOf(false);
    if (rang >= 0) surProgression(texteProgression(derivations[rang]!.libelle, rang + 1, derivations.length));
  };
  annoncer();
  return Promise.all(
    derivations.map(async ({ secret, sel }, i) => {
      const hache = await hacher(secret, sel);
      finies[i] = true;
      annoncer();
      return hache;
    }),
  );
}
