// The help screen: getting started and one page per module, and the printable guide. The page
// and the guide's orientation live only while the screen is shown.
import { useState } from "preact/hooks";
import { Bouton, Carte } from "../../composants";
import { aujourdhui, CATALOGUE, type DefinitionModule, type ProfilStructure } from "../../data";
import type { Orientation } from "../../documents";
import { IDENTITE } from "../../identite";
import { NUMERO_SUPPORT } from "../editeur";
import { VisualiseurContenu } from "../visualiseurs/VisualiseurContenu";
import { contenuGuide, MESSAGES_GUIDE, NOM_FICHIER_GUIDE } from "./guide";
import { boutonsPages, CARTES_PRISE_EN_MAIN, PAGE_DEMARRAGE, pageModule } from "./pages";
import { TextePhrase } from "./Phrase";
import "./aide.css";

export interface ProprietesEcranAide {
  structure: ProfilStructure;
  onOuvrirModule: (moduleId: string) => void;
  onOuvrirFormation: () => void;
  /** Absent on a collaborator device: no updates screen there. */
  onOuvrirMisesAJour?: () => void;
  modules?: readonly DefinitionModule[];
  horloge?: () => Date;
}

const MESSAGES = {
  impression: MESSAGES_GUIDE.impression,
  enregistre: MESSAGES_GUIDE.enregistre,
  ouvert: MESSAGES_GUIDE.enregistre,
};

function PageModule({ module, onOuvrir }: { module: DefinitionModule; onOuvrir: () => void }) {
  const page = pageModule(module);
  return (
    <Carte titre={page.titre}>
      <p>
        <TextePhrase phrase={page.objet} />
      </p>
      <ol class="keldra-aide__etapes">
        {page.etapes.map((etape, i) => (
          <li key={i}>
            <TextePhrase phrase={etape} />
          </li>
        ))}
      </ol>
      <Bouton variante="primaire" icone={module.icone} onClick={onOuvrir}>
        {page.bouton}
      </Bouton>
    </Carte>
  );
}

function PriseEnMain({ onOuvrirMisesAJour }: { onOuvrirMisesAJour?: () => void }) {
  return (
    <div class="keldra-aide__cartes">
      {CARTES_PRISE_EN_MAIN.map((carte, i) => (
        <Carte
          key={carte.titre}
          niveau={3}
          titre={
            <>
              <span class="keldra-aide__numero" aria-hidden="true">
                {i + 1}
              </span>
              {carte.titre}
            </>
          }
        >
          {carte.paragraphes.map((paragraphe, j) => (
            <p key={j}>
              <TextePhrase phrase={paragraphe} />
            </p>
          ))}
          {carte.versMisesAJour && onOuvrirMisesAJour && (
            <Bouton icone="rafraichir" onClick={onOuvrirMisesAJour}>
              Ouvrir Mises à jour & Nouveautés
            </Bouton>
          )}
        </Carte>
      ))}
    </div>
  );
}

export function EcranAide({ structure, onOuvrirModule, onOuvrirFormation, onOuvrirMisesAJour, modules = CATALOGUE, horloge = () => new Date() }: ProprietesEcranAide) {
  const [page, setPage] = useState(PAGE_DEMARRAGE);
  const [guideOuvert, setGuideOuvert] = useState(false);
  const [orientation, setOrientation] = useState<Orientation>("portrait");
  const module = modules.find((m) => m.id === page);

  return (
    <section class="keldra-ecran keldra-aide">
      <Carte
        titre={`Aide interactive hors ligne — ${IDENTITE.nom}`}
        sousTitre={
          <>
            {"Guide pas-à-pas disponible sans Internet · Assistance WhatsApp : "}
            <strong>{NUMERO_SUPPORT}</strong>
          </>
        }
        actions={
          <>
            <Bouton onClick={() => setGuideOuvert(true)}>
              Guide PDF / Imprimer
            </Bouton>
            <Bouton variante="primaire" icone="formation" onClick={onOuvrirFormation}>
              Ouvrir la Formation
            </Bouton>
          </>
        }
      />

      <div class="keldra-aide__pages" role="group" aria-label="Pages d'aide">
        {boutonsPages(modules).map((bouton) => (
          <Bouton
            key={bouton.id}
            taille="petite"
            icone={bouton.icone}
            variante={bouton.id === page ? "primaire" : "secondaire"}
            aria-pressed={bouton.id === page}
            onClick={() => setPage(bouton.id)}
          >
            {bouton.libelle}
          </Bouton>
        ))}
      </div>

      {module ? <PageModule module={module} onOuvrir={() => onOuvrirModule(module.id)} /> : <PriseEnMain onOuvrirMisesAJour={onOuvrirMisesAJour} />}

      {guideOuvert && (
        <VisualiseurContenu
          construire={(choisie) => contenuGuide({ modules, structure, aujourdhui: aujourdhui(horloge()) }, choisie)}
          orientation={orientation}
          onChangerOrientation={setOrientation}
          nomFichier={NOM_FICHIER_GUIDE}
          messages={MESSAGES}
          onFermer={() => setGuideOuvert(false)}
        />
      )}
    </section>
  );
}
