// The help screen's texts, built from the module catalogue. A sentence is a list of pieces so
// that the screen can set the named buttons and values in bold without holding any text itself.
import type { DefinitionModule } from "../../data";

export interface Morceau {
  texte: string;
  gras?: true;
}
export type Phrase = readonly Morceau[];

const t = (texte: string): Morceau => ({ texte });
const g = (texte: string): Morceau => ({ texte, gras: true });

export interface CartePriseEnMain {
  titre: string;
  paragraphes: readonly Phrase[];
  /** Leads to the updates screen (main device only). */
  versMisesAJour: boolean;
}

export const PAGE_DEMARRAGE = "demarrage";

export const CARTES_PRISE_EN_MAIN: readonly CartePriseEnMain[] = [
  {
    titre: "Travail 100 % hors ligne et données locales",
    paragraphes: [
      [
        t(
          "Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion Internet n'est requise pour saisir, rechercher, filtrer, imprimer ou exporter vos documents PDF et CSV.",
        ),
      ],
    ],
    versMisesAJour: false,
  },
  {
    titre: "Mises à jour ponctuelles et journal des nouveautés",
    paragraphes: [
      [
        t("L'écran "),
        g("Mises à jour & Nouveautés"),
        t(" présente à tout moment, même sans Internet, ce que chaque version apporte, expliqué en français clair. Le bouton "),
        g("Vérifier les mises à jour"),
        t(" recherche une nouvelle version certifiée et laisse toutes vos données intactes."),
      ],
    ],
    versMisesAJour: true,
  },
  {
    titre: "Sauvegardes chiffrées et sécurité",
    paragraphes: [
      [
        t("Dans "),
        g("Paramètres"),
        t(
          ", exportez régulièrement une sauvegarde chiffrée protégée par votre phrase secrète. Verrouillez votre session en un clic avec le bouton cadenas dans la barre supérieure.",
        ),
      ],
    ],
    versMisesAJour: false,
  },
];

export interface BoutonPage {
  id: string;
  libelle: string;
  icone?: string;
}

export function boutonsPages(modules: readonly DefinitionModule[]): BoutonPage[] {
  return [
    { id: PAGE_DEMARRAGE, libelle: "Prise en main" },
    ...modules.map((module) => ({ id: module.id, libelle: module.nomCourt || module.nom, icone: module.icone })),
  ];
}

export interface PageModule {
  titre: string;
  objet: Phrase;
  etapes: readonly Phrase[];
  bouton: string;
}

/** The mandatory fields' labels, else the first four fields'. */
export function champsAideModule(module: DefinitionModule): string[] {
  const obligatoires = module.champs.filter((champ) => champ.obligatoire);
  return (obligatoires.length > 0 ? obligatoires : module.champs.slice(0, 4)).map((champ) => champ.libelle);
}

export function pageModule(module: DefinitionModule): PageModule {
  return {
    titre: `Module : ${module.nom}`,
    objet: [t("Objet géré : "), g(module.objetCentral), t(" · Document associé : "), g(module.documents[0]?.nom ?? "Document A4"), t(".")],
    etapes: [
      [t("Touchez le bouton carré "), g("« + »"), t(" en haut à droite de la liste pour ouvrir le formulaire de création.")],
      [t("Renseignez les champs obligatoires : "), g(champsAideModule(module).join(", ")), t(".")],
      [
        t("Ouvrez n'importe quelle ligne pour consulter la fiche complète, modifier, partager sur WhatsApp, afficher "),
        g("Aperçu & PDF A4"),
        t(" ou "),
        g("Imprimer"),
        t("."),
      ],
      [
        t("Utilisez "),
        g("Fiche vierge"),
        t(" en tête de liste pour imprimer un relevé papier à remplir sur le terrain puis reporter sans doublon, ou "),
        g("CSV"),
        t(" pour exporter / importer vos tableaux."),
      ],
    ],
    bouton: `Ouvrir ${module.nom}`,
  };
}

export const texteDe = (phrase: Phrase): string => phrase.map((morceau) => morceau.texte).join("");
