import { describe, expect, it } from "vitest";
import { CATALOGUE, libelleFormulaire, moduleParId, type DefinitionChamp, type DefinitionModule } from "../../data";
import { dispositionLarge, pourcentages, profilChamp } from "./disposition";
import { dispositionDeuxColonnes } from "./dispositionDeuxColonnes";
import { dispositionTelephone, modeDisposition } from "./dispositionTelephone";
import { libelleAvecEtoile } from "./libelles";

// The catalogue's resulting layouts: rows of "key width" on wide screens, H/F per field on phones.
const ORACLE: Record<string, { large: string; telephone: string }> = {
  module1: {
    large:
      "code_abonne 20, date_debut 20, nom_client 40, telephone_client 20 / formule_gym 25, date_echeance 25, montant_attendu 25, montant_verse 25 / reste_a_payer 50, statut 50 / observations 100",
    telephone: "H H F H H F F F F F F",
  },
  module2: {
    large:
      "code_cours 20, date_cours 20, discipline_sport 30, coach_nom 30 / creneau_heure 33, participants_nb 17, duree_minutes 17, statut 33 / observations 100",
    telephone: "H H F F H H H H F",
  },
  module3: {
    large:
      "code_suivi 20, date_bilan 20, adherent_nom 30, objectif_client 30 / coach_suivi 33, poids_kg 17, seances_semaine 17, statut 33 / observations 100",
    telephone: "H H F F H H H H F",
  },
  module4: {
    large:
      "code_appareil 20, date_revision 20, nom_equipement 30, zone_plateau 30 / quantite_dispo 20, cout_maintenance 40, statut 40 / observations 100",
    telephone: "H H F F F F F F",
  },
  module5: {
    large:
      "numero_ticket 22, date_operation 22, type_mouvement 22, rubrique_caisse 34 / client_ou_tiers 34, montant_mvt 22, mode_paiement 22, statut 22 / observations 100",
    telephone: "H H F F F F H H F",
  },
};

const PARTS = { tiers: "T", demi: "H", pleine: "F" } as const;

describe("catalogue layouts", () => {
  it.each(CATALOGUE.map((module) => [module.id, module] as const))("%s matches its wide and phone layout", (id, module) => {
    const large = dispositionLarge(module.champs)
      .map((ligne) => ligne.map((cellule) => `${cellule.cle} ${cellule.largeur}`).join(", "))
      .join(" / ");
    const telephone = dispositionTelephone(module.champs, (champ) =>
      libelleAvecEtoile(libelleFormulaire(champ, module, "FCFA"), champ.obligatoire),
    )
      .map((cellule) => PARTS[cellule.part])
      .join(" ");
    expect({ large, telephone }).toEqual(ORACLE[id]);
  });

  it("gives every field of every module exactly one place", () => {
    for (const module of CATALOGUE) {
      const cles = module.champs.map((champ) => champ.cle);
      expect(dispositionLarge(module.champs).flat().map((c) => c.cle)).toEqual(cles);
      expect(dispositionTelephone(module.champs, (champ) => champ.libelle).map((c) => c.cle)).toEqual(cles);
    }
  });
});

function champ(cle: string, type: DefinitionChamp["type"], extra: Partial<DefinitionChamp> = {}): DefinitionChamp {
  return { cle, libelle: cle, type, obligatoire: false, court: false, ...extra };
}

describe("field profiles", () => {
  const cas: [DefinitionChamp, string, number][] = [
    [champ("observations", "texte"), "pleine", 100],
    [champ("details_notes", "texte"), "pleine", 100],
    [champ("age_client", "texte"), "compact", 10],
    [champ("taux_remise", "texte"), "compact", 10],
    [champ("places", "entier"), "compact", 10],
    [champ("prix_unitaire", "entier"), "genereux", 30],
    [champ("distance_km", "entier"), "genereux", 30],
    [champ("annee_achat", "entier"), "genereux", 30],
    [champ("reference_piece", "texte"), "modere", 20],
    [champ("matricule", "texte"), "modere", 20],
    [champ("categorie_produit", "select", { options: ["A"] }), "genereux", 30],
    [champ("mode", "select", { options: ["A", "B"] }), "modere", 20],
    [champ("nom_complet", "texte"), "etendu", 40],
    [champ("lieu_naissance", "texte"), "genereux", 30],
    [champ("x", "texte", { libelle: "Adresse du domicile" }), "genereux", 30],
    [champ("ville", "texte"), "modere", 20],
    [champ("taille_tenue", "texte", { court: true }), "modere", 20],
    [champ("divers", "texte"), "genereux", 30],
  ];
  it.each(cas.map(([definition, profil, poids]) => [`${definition.libelle} (${definition.type})`, profil, poids, definition] as const))(
    "%s is %s, %i",
    (_nom, profil, poids, definition) => {
      expect(profilChamp(definition)).toEqual({ profil, poids });
    },
  );
});

describe("rows on wide screens", () => {
  const rangs = (champs: DefinitionChamp[]) =>
    dispositionLarge(champs).map((ligne) => ligne.map((c) => `${c.cle}:${c.largeur}`).join(" "));

  it("moves a narrow field left alone up into the row above while the total stays at most 115", () => {
    // 30 + 30 + 30 = 90, then a 20 would overflow 100: it starts a row alone, then joins the row above (110).
    const champs = [champ("a", "texte"), champ("b", "texte"), champ("c", "texte"), champ("d", "date")];
    expect(rangs(champs)).toEqual(["a:28 b:27 c:27 d:18"]);
  });

  it("otherwise brings the previous row's last field down beside it", () => {
    const champs = [champ("nom_client", "texte"), champ("e", "texte"), champ("f", "texte"), champ("g", "texte")];
    // 40 + 30 + 30 fills a row; a 30 alone cannot go up (130): the row above gives it its last field.
    expect(rangs(champs)).toEqual(["nom_client:57 e:43", "f:50 g:50"]);
  });

  it("leaves a field alone after a full-width row", () => {
    const champs = [champ("observations", "textarea"), champ("d", "date")];
    expect(rangs(champs)).toEqual(["observations:100", "d:100"]);
  });

  it.each([
    [[20, 20, 40, 20], [20, 20, 40, 20]],
    [[20, 10, 10, 20], [33, 17, 17, 33]],
    [[20, 20, 20, 30], [22, 22, 22, 34]],
    [[30, 20, 20, 20], [34, 22, 22, 22]],
    [[10, 20, 20], [20, 40, 40]],
    [[30, 30, 30, 20], [28, 27, 27, 18]],
    [[100, 10], [90, 10]],
    [[40, 40, 40], [34, 33, 33]],
    [[7], [100]],
  ])("weights %o become %o", (poids, attendu) => {
    const parts = pourcentages(poids);
    expect(parts).toEqual(attendu);
    expect(parts.reduce((a, b) => a + b, 0)).toBe(100);
  });
});

describe("phone layout", () => {
  const parts = (champs: DefinitionChamp[]) =>
    dispositionTelephone(champs, (c) => c.libelle).map((c) => PARTS[c.part]).join(" ");

  it("puts three narrow numbers of the same type on one line, and pairs the rest", () => {
    const nombres = [champ("a", "entier"), champ("b", "entier"), champ("c", "entier"), champ("d", "entier")];
    expect(parts(nombres)).toBe("T T T F");
    expect(parts([champ("a", "entier"), champ("b", "montant"), champ("c", "entier")])).toBe("H H F");
  });

  it("keeps wide labels, long options, names and prose on full lines", () => {
    expect(parts([champ("a", "date", { libelle: "Date de la dernière visite" }), champ("b", "date")])).toBe("F F");
    expect(parts([champ("c", "select", { options: ["x".repeat(25)] }), champ("d", "date")])).toBe("F F");
    expect(parts([champ("nom", "texte", { court: true }), champ("d", "date")])).toBe("F F");
    expect(parts([champ("taille", "texte", { court: true }), champ("d", "date")])).toBe("H H");
    expect(parts([champ("taille", "texte"), champ("d", "date")])).toBe("F F");
  });

  it.each([
    [320, "telephone"],
    [639, "telephone"],
    [640, "etroit"],
    [800, "etroit"],
    [999, "etroit"],
    [1000, "large"],
    [1280, "large"],
  ])("a window %i px wide uses the %s layout", (largeur, mode) => {
    expect(modeDisposition(largeur)).toBe(mode);
  });
});

describe("two columns on tablets", () => {
  it.each([
    ["module1", "H H H H H H H H H H F"],
    ["module5", "H H H H H H H H F"],
  ])("%s", (id, attendu) => {
    const cellules = dispositionDeuxColonnes((moduleParId(id) as DefinitionModule).champs);
    expect(cellules.map((cellule) => (cellule.part === "pleine" ? "F" : "H")).join(" ")).toBe(attendu);
  });
});

it("module 1's key fields exist (guards the oracle against a catalogue change)", () => {
  expect(moduleParId("module1")?.champs.length).toBe(11);
});
