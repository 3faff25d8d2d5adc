import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import { bilanJournee } from "./bilan";
import { nouvelleCloture } from "./cloture";
import { contenuCloture, messageCloture, type EtatCloture } from "./document";

const J = "15/12/2026";
const operations = [
  { id: "a", date_operation: J, type_mouvement: "Entrée (Recette salle)", montant_mvt: 5000, mode_paiement: "Espèces", statut: "Encaissée", numero_ticket: "CAI-1", client_ou_tiers: "Client de passage" },
  { id: "b", date_operation: J, type_mouvement: "Sortie (Charge / Coach)", montant_mvt: 1500, mode_paiement: "Espèces", statut: "Réglée" },
  { id: "c", date_operation: J, type_mouvement: "Entrée (Recette salle)", montant_mvt: 9000, mode_paiement: "Virement", statut: "Annulée", numero_ticket: "CAI-3", client_ou_tiers: "Erreur" },
];
const bilan = bilanJournee(operations, J);
const cloture = nouvelleCloture(bilan, "e".repeat(64), 3000, "caisse", new Date("2026-12-15T20:04:00.000Z"));
const NB = "\u00a0";

describe("la clôture sur A4 et sur WhatsApp", () => {
  const cas: { nom: string; etat: EtatCloture; document: string[]; absent: string[]; message: string[] }[] = [
    {
      nom: "journée ouverte, espèces comptées à l'écran",
      etat: { bilan, cloture: null, changements: [], comptees: 3000 },
      document: ["Clôture de caisse du 15/12/2026", "Espèces attendues", `3${NB}500 FCFA`, `−500 FCFA`, "Opérations annulées (hors totaux)", `CAI-3 · Erreur · 9${NB}000 FCFA`],
      absent: ["modifiée après clôture", "Clôturée"],
      message: [`Espèces : +5${NB}000 FCFA / −1${NB}500 FCFA = 3${NB}500 FCFA`, `Total net : 3${NB}500 FCFA (2 tickets)`, "Annulées hors totaux : 1", `Espèces comptées : 3${NB}000 FCFA · Écart : −500 FCFA`],
    },
    {
      nom: "journée clôturée puis modifiée",
      etat: { bilan, cloture, changements: ["Tickets : 1 à la clôture, 2 maintenant"], comptees: null },
      document: ["Clôturée", "par caisse", "Journée modifiée après clôture", "Tickets : 1 à la clôture, 2 maintenant", `−500 FCFA`],
      absent: [],
      message: ["⚠ modifiée après clôture :", "- Tickets : 1 à la clôture, 2 maintenant", `Espèces comptées : 3${NB}000 FCFA · Écart : −500 FCFA`],
    },
  ];
  it.each(cas)("$nom", ({ etat, document, absent, message }) => {
    const contenu = contenuCloture(etat, PROFIL_STRUCTURE_DEFAUT, "FCFA");
    const texte = JSON.stringify(contenu);
    for (const attendu of document) expect(texte).toContain(attendu);
    for (const manquant of absent) expect(texte).not.toContain(manquant);
    expect(contenu.lignes).toHaveLength(3);
    expect(contenu.lignesTotaux).toEqual([[`Total (2)`, `5${NB}000 FCFA`, `1${NB}500 FCFA`, `3${NB}500 FCFA`]]);
    const sms = messageCloture(etat, "Gym Étoile", "FCFA");
    expect(sms.split("\n")[0]).toBe("*Clôture de caisse du 15/12/2026* — Gym Étoile");
    for (const attendu of message) expect(sms.split("\n")).toContain(attendu);
  });
});
