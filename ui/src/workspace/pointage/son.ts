// A short tone with each answer, so the coach hears it without looking; silent where the engine
// has no audio or refuses it before a first touch.

import type { Ton } from "./reponse";

const NOTES: Readonly<Record<Ton, readonly number[]>> = { vert: [880], orange: [660, 660], rouge: [220] };
const DUREE_S = 0.12;

let contexte: AudioContext | undefined;

/**
 * Starting the audio engine can hold the page for a good part of a second: it is done when the
 * screen opens, not at the first member's scan.
 */
export function preparerSon(): void {
  try {
    const Contexte = globalThis.AudioContext;
    if (Contexte) contexte ??= new Contexte();
  } catch {
    // No sound here: the colour says it all.
  }
}

export function jouerSon(ton: Ton): void {
  try {
    preparerSon();
    const audio = contexte;
    if (!audio) return;
    // Engines keep a context made before any key or touch suspended until one came.
    if (audio.state === "suspended") void audio.resume();
    const debut = audio.currentTime;
    NOTES[ton].forEach((frequence, i) => {
      const oscillateur = audio.createOscillator();
      const volume = audio.createGain();
      oscillateur.frequency.value = frequence;
      volume.gain.value = 0.08;
      oscillateur.connect(volume).connect(audio.destination);
      const t = debut + i * DUREE_S * 1.5;
      oscillateur.start(t);
      oscillateur.stop(t + DUREE_S);
    });
  } catch {
    // No sound here: the colour says it all.
  }
}
