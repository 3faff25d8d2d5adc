import { describe, expect, it } from "vitest";
import { MESSAGE_PHRASES_DIFFERENTES, MESSAGE_PHRASE_AUTO_COURTE, refusPhrase } from "./activation";
import { ligneSauvegarde } from "./ligne";
import type { ReglagesSauvegardeAuto } from "./reglages";

const cles = { algorithme: "RSA-OAEP-3072-SHA-256", publique: "x", privee: { format: "PKCS8", algorithme: "AES-256-GCM", kdf: "PBKDF2-SHA-256", iterations: 1, sel: "x", iv: "x", donnees: "x" } } as const;
const iso = (...d: [number, number, number, number, number]) => new Date(...d).toISOString();
const reglages = (r: Partial<ReglagesSauvegardeAuto>): ReglagesSauvegardeAuto => ({ cles, active_le: iso(2026, 0, 1, 9, 0), ...r });
const MAINTENANT = new Date(2026, 0, 12, 10, 0);

describe("the dashboard's backup line", () => {
  it.each<[string, Partial<ReglagesSauvegardeAuto>, { alerte: boolean; texte: string }]>([
    ["made this morning", { derniere: { instant: iso(2026, 0, 12, 8, 2), chemin: "c" } }, { alerte: false, texte: "Dernière sauvegarde : aujourd'hui 08:02" }],
    ["made yesterday evening", { derniere: { instant: iso(2026, 0, 11, 21, 5), chemin: "c" } }, { alerte: false, texte: "Dernière sauvegarde : hier 21:05" }],
    ["2 days and 23 hours ago", { derniere: { instant: iso(2026, 0, 9, 11, 0), chemin: "c" } }, { alerte: false, texte: "Dernière sauvegarde : le 09/01/2026 à 11:00" }],
    [
      "3 days ago, a failure since",
      { derniere: { instant: iso(2026, 0, 9, 10, 0), chemin: "c" }, echec: { instant: iso(2026, 0, 10, 8, 0), raison: "Échec d'enregistrement local : disque plein" } },
      { alerte: true, texte: "Dernière sauvegarde : le 09/01/2026 à 10:00 — aucune sauvegarde automatique depuis 3 jours : Échec d'enregistrement local : disque plein." },
    ],
    [
      "5 days ago, no attempt since",
      { derniere: { instant: iso(2026, 0, 7, 8, 0), chemin: "c" }, echec: { instant: iso(2026, 0, 6, 8, 0), raison: "ancienne panne" } },
      { alerte: true, texte: "Dernière sauvegarde : le 07/01/2026 à 08:00 — aucune sauvegarde automatique depuis 5 jours : l'application n'a pas été déverrouillée depuis." },
    ],
    ["activated today, none yet", { active_le: iso(2026, 0, 12, 9, 59) }, { alerte: false, texte: "Dernière sauvegarde : aucune" }],
  ])("%s", (_nom, r, attendu) => {
    expect(ligneSauvegarde(reglages(r), MAINTENANT)).toEqual(attendu);
  });
});

describe("the passphrase chosen at activation", () => {
  it.each([
    ["123456789", "123456789", MESSAGE_PHRASE_AUTO_COURTE],
    ["1234567890", "1234567891", MESSAGE_PHRASES_DIFFERENTES],
    ["1234567890", "1234567890", ""],
    ["Phrase du club", "phrase du club", MESSAGE_PHRASES_DIFFERENTES],
  ])("%j confirmed as %j", (phrase, confirmation, refus) => {
    expect(refusPhrase(phrase, confirmation)).toBe(refus);
  });
});
