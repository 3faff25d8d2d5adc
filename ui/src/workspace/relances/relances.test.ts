import { afterEach, describe, expect, it } from "vitest";
import { dateDuJour, finDePeriode, jourCourant, jourDe } from "../../data/formats/jours";
import { bilan, delai, grouper } from "./echeances";
import { lireTarifs, tarifsProposes } from "../../data/catalogue/formules";
import { derniersTarifs, periodeSuivante } from "./formules";
import { dernieresRelances, mentionRelance, relanceDuJour } from "./historique";
import { messageRelance } from "./messages";
import { numeroWhatsApp } from "./telephone";

const j = (date: string) => jourDe(date) as number;
const abonnement = (nom: string, fin: string, attendu = 10000, verse = 10000, statut = "Actif à jour") => ({
  nom_client: nom,
  date_echeance: fin,
  montant_attendu: attendu,
  montant_verse: verse,
  statut,
});
const noms = (liste: readonly { fiche: { nom_client: string } }[]) => liste.map((e) => e.fiche.nom_client);

describe("the groups around today", () => {
  it.each([
    ["ends today", "15/12/2026", "15/12/2026", ["expirent"], "se termine aujourd'hui"],
    ["ends in 7 days", "15/12/2026", "22/12/2026", ["expirent"], "dans 7 jours"],
    ["ends in 8 days", "15/12/2026", "23/12/2026", [], "dans 8 jours"],
    ["ended yesterday", "15/12/2026", "14/12/2026", ["expires"], "expiré depuis 1 jour"],
    ["ended 30 days ago", "15/12/2026", "15/11/2026", ["expires"], "expiré depuis 30 jours"],
    ["ended 31 days ago", "15/12/2026", "14/11/2026", [], "expiré depuis 31 jours"],
    ["across the year's end", "28/12/2026", "03/01/2027", ["expirent"], "dans 6 jours"],
    ["across a month's end", "31/01/2027", "02/02/2027", ["expirent"], "dans 2 jours"],
    ["on 29 February", "29/02/2028", "07/03/2028", ["expirent"], "dans 7 jours"],
    ["from 29 February back", "29/02/2028", "30/01/2028", ["expires"], "expiré depuis 30 jours"],
    ["an unreadable end", "15/12/2026", "31/02/2026", [], "date de fin illisible"],
  ])("%s", (_cas, aujourdhui, fin, groupes, texte) => {
    const resultat = grouper([abonnement("A", fin)], j(aujourdhui));
    expect((["expirent", "expires", "soldes"] as const).filter((g) => resultat[g].length > 0)).toEqual(groupes);
    expect(delai(resultat.expirent[0]?.jours ?? resultat.expires[0]?.jours ?? (jourDe(fin) === null ? null : j(fin) - j(aujourdhui)))).toBe(texte);
  });

  it("sorts each group by urgency and leaves suspended and cancelled subscriptions aside", () => {
    const fiches = [
      abonnement("Loin", "22/12/2026"),
      abonnement("Proche", "16/12/2026", 12000, 2000),
      abonnement("Récent", "14/12/2026"),
      abonnement("Ancien", "20/11/2026", 5000, 0),
      abonnement("Suspendu", "16/12/2026", 9000, 0, "Suspendu"),
      abonnement("Annulé", "16/12/2026", 9000, 0, "Annulée"),
      abonnement("Trop payé", "01/06/2027", 5000, 8000),
    ];
    const groupes = grouper(fiches, j("15/12/2026"));
    expect(noms(groupes.expirent)).toEqual(["Proche", "Loin"]);
    expect(noms(groupes.expires)).toEqual(["Récent", "Ancien"]);
    expect(noms(groupes.soldes)).toEqual(["Proche", "Ancien"]);
    expect(bilan(fiches, j("15/12/2026"))).toEqual({ expirent: 2, expires: 2, soldes: 2, totalSoldes: 15000 });
  });
});

describe("today on the device's calendar", () => {
  const fuseau = process.env["TZ"];
  afterEach(() => {
    process.env["TZ"] = fuseau;
  });
  it.each([
    ["UTC", "2026-12-14T23:30:00Z", "14/12/2026"],
    ["Africa/Brazzaville", "2026-12-14T23:30:00Z", "15/12/2026"],
    ["America/Port-au-Prince", "2026-12-15T03:30:00Z", "14/12/2026"],
    ["Europe/Paris", "2027-03-28T01:30:00Z", "28/03/2027"],
  ])("in %s at %s it is %s", (tz, instant, date) => {
    process.env["TZ"] = tz;
    expect(dateDuJour(jourCourant(new Date(instant)))).toBe(date);
  });
});

describe("renewal periods", () => {
  it.each([
    ["follows a monthly one without a gap", "31/12/2026", "Mensuel Muscu + Cardio", "20/12/2026", "01/01/2027", "31/01/2027"],
    ["a month from the 10th", "09/12/2026", "Mensuel Cours collectifs", "12/12/2026", "10/12/2026", "09/01/2027"],
    ["a quarter", "31/12/2026", "Trimestriel Fidélité", "28/12/2026", "01/01/2027", "31/03/2027"],
    ["the booklet stays valid 3 months", "14/12/2026", "Carnet 10 séances", "15/12/2026", "15/12/2026", "14/03/2027"],
    ["from 31 January into February", "30/01/2027", "Forfait Étudiant / Jeune", "30/01/2027", "31/01/2027", "28/02/2027"],
    ["into a leap February", "30/01/2028", "Coaching perso VIP", "30/01/2028", "31/01/2028", "29/02/2028"],
    ["from 29 February", "28/02/2028", "Mensuel Muscu + Cardio", "01/03/2028", "29/02/2028", "28/03/2028"],
    ["ended 7 days ago still follows on", "08/12/2026", "Mensuel Muscu + Cardio", "15/12/2026", "09/12/2026", "08/01/2027"],
    ["ended 8 days ago starts today", "07/12/2026", "Mensuel Muscu + Cardio", "15/12/2026", "15/12/2026", "14/01/2027"],
    ["without a readable end starts today", "", "Trimestriel Fidélité", "15/12/2026", "15/12/2026", "14/03/2027"],
  ])("%s", (_cas, fin, formule, aujourdhui, debut, nouvelleFin) => {
    expect(periodeSuivante(fin, formule, j(aujourdhui))).toEqual({ debut, fin: nouvelleFin });
  });

  it("ends a period on the month's last day when the same date does not exist", () => {
    expect(dateDuJour(finDePeriode(j("31/01/2027"), 1))).toBe("28/02/2027");
    expect(dateDuJour(finDePeriode(j("31/08/2027"), 3))).toBe("30/11/2027");
  });

  it("proposes each formula's price as last charged", () => {
    const tarifs = derniersTarifs([
      { formule_gym: "Mensuel Muscu + Cardio", date_debut: "01/11/2026", montant_attendu: 15000 },
      { formule_gym: "Mensuel Muscu + Cardio", date_debut: "01/12/2026", montant_attendu: 17000, modifie_le: "2026-12-01T10:00:00Z" },
      { formule_gym: "Mensuel Muscu + Cardio", date_debut: "01/12/2026", montant_attendu: 16000, modifie_le: "2026-12-01T09:00:00Z" },
      { formule_gym: "Trimestriel Fidélité", date_debut: "01/10/1965", montant_attendu: 40000 },
      { formule_gym: "Trimestriel Fidélité", date_debut: "01/10/1960", montant_attendu: 30000 },
      { formule_gym: "Carnet 10 séances", date_debut: "01/10/2026", montant_attendu: "" },
    ]);
    expect(Object.fromEntries(tarifs)).toEqual({ "Mensuel Muscu + Cardio": 17000, "Trimestriel Fidélité": 40000 });
  });
});

describe("the member's WhatsApp number", () => {
  it.each([
    ["+242 06 612 48 30", "CG", "242066124830"],
    ["06 612 48 30", "CG", "242066124830"],
    ["066124830", "CG", "242066124830"],
    ["242 06 612 48 30", "CG", "242066124830"],
    ["00242 05-537-21-94", "CG", "242055372194"],
    ["(+33) 6 12 34 56 78", "CG", "33612345678"],
    ["0033 6 12 34 56 78", "CG", "33612345678"],
    ["6 77 12 34 56", "CM", "237677123456"],
    ["0812345678", "CD", "243812345678"],
    // Where the leading 0 is only dialled at home, it goes, as in every other WhatsApp link.
    ["077 123 45 67", "SN", "221771234567"],
    ["\u00a006\u202f612\u202f48\u202f30 ", "CG", "242066124830"],
  ])("%s in %s gives %s", (saisi, paysCode, numero) => {
    expect(numeroWhatsApp(saisi, paysCode)).toEqual({ ok: true, numero });
  });

  it.each([
    ["", "Pas de numéro WhatsApp dans la fiche."],
    [undefined, "Pas de numéro WhatsApp dans la fiche."],
    ["06 61", "Numéro incomplet : « 06 61 »."],
    ["+242 06", "Numéro incomplet : « +242 06 »."],
    ["voir accueil", "Numéro illisible : « voir accueil »."],
    ["+242 06 612 48 30 / 05 537 21 94", "Numéro illisible : « +242 06 612 48 30 / 05 537 21 94 »."],
    ["+242 06 612 48 30 05 537", "Numéro trop long : « +242 06 612 48 30 05 537 »."],
  ])("%s is refused with its reason", (saisi, message) => {
    expect(numeroWhatsApp(saisi, "CG")).toEqual({ ok: false, message });
  });
});

describe("reminder texts", () => {
  const donnees = { salle: "Salle Atlas", nom: "Hélène", formule: "Mensuel Muscu + Cardio", fin: "18/12/2026", devise: "FCFA" };
  it.each([
    ["echeance", 5000, "Bonjour Hélène, votre abonnement Mensuel Muscu + Cardio chez Salle Atlas se termine le 18/12/2026. Reste à régler : 5\u00a0000 FCFA. À bientôt !"],
    ["echeance", 0, "Bonjour Hélène, votre abonnement Mensuel Muscu + Cardio chez Salle Atlas se termine le 18/12/2026. À bientôt !"],
    [
      "expiration",
      0,
      "Bonjour Hélène, votre abonnement Mensuel Muscu + Cardio chez Salle Atlas a pris fin le 18/12/2026. Nous serons heureux de vous revoir : pensez à le renouveler. À bientôt !",
    ],
    [
      "expiration",
      2500,
      "Bonjour Hélène, votre abonnement Mensuel Muscu + Cardio chez Salle Atlas a pris fin le 18/12/2026. Nous serons heureux de vous revoir : pensez à le renouveler. Reste à régler : 2\u00a0500 FCFA. À bientôt !",
    ],
    ["solde", 12000, "Bonjour Hélène, il reste 12\u00a0000 FCFA à régler sur votre abonnement Mensuel Muscu + Cardio chez Salle Atlas. Merci de passer à l'accueil. À bientôt !"],
  ] as const)("%s with %d owed", (genre, reste, texte) => {
    expect(messageRelance(genre, { ...donnees, reste })).toBe(texte);
  });
});

describe("reminders already sent", () => {
  const relances = [
    { abonnement_id: "a", nom_client: "A", genre: "echeance", compte: "awa", relance_le: "2026-12-13T08:00:00.000Z" },
    { abonnement_id: "a", nom_client: "A", genre: "solde", compte: "paul", relance_le: "2026-12-14T17:30:00.000Z" },
    { abonnement_id: "b", nom_client: "B", genre: "solde", compte: "awa", relance_le: "illisible" },
  ];
  it("keeps the latest per subscription and tells whether it was today", () => {
    process.env["TZ"] = "Africa/Brazzaville";
    const dernieres = dernieresRelances(relances);
    expect([...dernieres.keys()]).toEqual(["a"]);
    expect(mentionRelance(dernieres.get("a")!)).toBe("relancé le 14/12 par paul");
    expect(relanceDuJour(dernieres.get("a"), new Date("2026-12-14T22:59:00Z"))).toBe(true);
    expect(relanceDuJour(dernieres.get("a"), new Date("2026-12-14T23:01:00Z"))).toBe(false);
    expect(relanceDuJour(undefined, new Date("2026-12-14T12:00:00Z"))).toBe(false);
  });
});

describe("the formulas' prices and lengths", () => {
  it("reads the saved settings over the usual lengths, setting aside what is not a price or a length", () => {
    const tarifs = lireTarifs({
      "Mensuel Muscu + Cardio": { prix: 17000, mois: 1 },
      "Trimestriel Fidélité": { prix: -5, mois: 30 },
      "Carnet 10 séances": { prix: "12000", mois: 2 },
      "Formule inconnue": { prix: 1, mois: 1 },
    });
    expect(tarifs).toMatchObject({
      "Mensuel Muscu + Cardio": { prix: 17000, mois: 1 },
      "Trimestriel Fidélité": { prix: null, mois: 3 },
      "Carnet 10 séances": { prix: null, mois: 2 },
      "Coaching perso VIP": { prix: null, mois: 1 },
    });
    expect(Object.keys(tarifs ?? {})).not.toContain("Formule inconnue");
    expect(lireTarifs(undefined)).toBeNull();
  });

  it("proposes the prices last charged before the owner saves any", () => {
    expect(tarifsProposes(new Map([["Trimestriel Fidélité", 40000]]))).toMatchObject({
      "Trimestriel Fidélité": { prix: 40000, mois: 3 },
      "Mensuel Muscu + Cardio": { prix: null, mois: 1 },
    });
  });

  it("renews for the length the owner set", () => {
    expect(periodeSuivante("31/12/2026", "Mensuel Muscu + Cardio", j("20/12/2026"), 2)).toEqual({ debut: "01/01/2027", fin: "28/02/2027" });
  });
});
