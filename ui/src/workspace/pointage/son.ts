// A short tone with each answer, so the coach hears it without looking; silent where the engine
// has no audio or refuses it before a first touch.

import type { Ton } from "./reponse";

const NOTES: Readonly<Record<Ton, readonly number[]>> = { vert: [880], orange: [660, 660], rouge: [220] };
const DUREE_S = 0.12;

let contexte: AudioContext | undefined;

export function jouerSon(ton: Ton): void {
  try {
    const Contexte = globalThis.AudioContext;
    if (!Contexte) return;
    contexte ??= new Contexte();
    const debut = contexte.currentTime;
    NOTES[ton].forEach((frequence, i) => {
      const oscillateur = (contexte as AudioContext).createOscillator();
      const volume = (contexte as AudioContext).createGain();
      oscillateur.frequency.value = frequence;
      volume.gain.value = 0.08;
      oscillateur.connect(volume).connect((contexte as AudioContext).destination);
      const t = debut + i * DUREE_S * 1.5;
      oscillateur.start(t);
      oscillateur.stop(t + DUREE_S);
    });
  } catch {
    // No sound here: the colour says it all.
  }
}
