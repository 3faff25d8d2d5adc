// The two update signals of the shell: the reminder dot, evaluated at start and every minute, and
// the post-update welcome, decided once at start and kept until dismissed.
import { signal, type ReadonlySignal } from "@preact/signals";
import type { MagasinTexte } from "../../../data";
import { oublierBienvenue, rappelDu, versionABienvenue } from "../../../safety/maj";

export const PERIODE_RAPPEL_MS = 60_000;

export interface EtatMaj {
  readonly rappel: ReadonlySignal<boolean>;
  /** The version to welcome on the dashboard, if any. */
  readonly bienvenue: ReadonlySignal<string | undefined>;
  demarrer(): void;
  /** A check was asked from the update screen. */
  apresVerification(): void;
  fermerBienvenue(): void;
}

export interface DependancesEtatMaj {
  preferences: MagasinTexte;
  version: string;
  maintenant: () => number;
  repeter: (action: () => void, periodeMs: number) => void;
}

export function creerEtatMaj({ preferences, version, maintenant, repeter }: DependancesEtatMaj): EtatMaj {
  const rappel = signal(false);
  const bienvenue = signal<string | undefined>(undefined);
  const evaluer = () => {
    rappel.value = rappelDu(preferences, maintenant());
  };
  return {
    rappel,
    bienvenue,
    demarrer() {
      evaluer();
      bienvenue.value = versionABienvenue(preferences, version);
      repeter(evaluer, PERIODE_RAPPEL_MS);
    },
    apresVerification() {
      rappel.value = false;
    },
    fermerBienvenue() {
      oublierBienvenue(preferences, version);
      bienvenue.value = undefined;
    },
  };
}
