// The list view: title with the counting line and tools, status line, key figures, search bar,
// selection bar, then the list itself (or its loading line or empty state).

import type { DefinitionModule, Enregistrement } from "../../data";
import type { Orientation } from "../../documents";
import type { ActionEcran } from "./actions";
import { BoutonsActions } from "./BarreActions";
import { BarreAlignement, type ProprietesBarreAlignement } from "./BarreAlignement";
import { BarreListe } from "./BarreListe";
import { CartesIndicateurs } from "./CartesIndicateurs";
import { EchecChargement } from "./EchecChargement";
import { EtatVide } from "./EtatVide";
import type { Carte } from "./indicateurs";
import { ListeTelephone } from "./ListeTelephone";
import { MessageStatut, type Message } from "./MessageStatut";
import { Outils } from "./Outils";
import { SelecteurOrientation } from "./SelecteurOrientation";
import { TableBureau, type ProprietesListe } from "./TableBureau";

export interface ProprietesVueListe {
  module: DefinitionModule;
  telephone: boolean;
  /** The list as rows rather than a table: narrow windows, unless the alignment mode needs the table. */
  lignes: boolean;
  comptage: string;
  message: Message | null;
  cartes: readonly Carte[];
  outils: readonly ActionEcran[];
  menuOutils: boolean;
  /** Shown while the alignment mode is on. */
  barreAlignement: ProprietesBarreAlignement | null;
  /** The remembered orientation of list documents, chosen in the toolbar. */
  orientationListe: Orientation;
  onOrientationListe: (orientation: Orientation) => void;
  actionsSelection: readonly ActionEcran[];
  recherche: string;
  filtre: string;
  /** False while the records load. */
  charge: boolean;
  /** Why the records could not be read; null when they were (or are being) read. */
  echecChargement: string | null;
  aucunEnregistrement: boolean;
  liste: ProprietesListe;
  onFermerMessage: () => void;
  onMenuOutils: (ouvert: boolean) => void;
  onRecherche: (texte: string) => void;
  onFiltre: (statut: string) => void;
  onAjouter: () => void;
  onEffacerFiltres: () => void;
  onReessayer: () => void;
}

export function VueListe(p: ProprietesVueListe) {
  const visibles: readonly Enregistrement[] = p.liste.visibles;
  // Unread records are not zero records: no count, no figures and nothing to create on top of them.
  const echec = p.echecChargement !== null;
  return (
    <>
      <header class="keldra-module-entete">
        <div class="keldra-module-entete__titres">
          <h1 class="keldra-module-titre">{p.module.nom}</h1>
          {!echec && <p class="keldra-module-comptage">{p.comptage}</p>}
        </div>
        <div class="keldra-module-entete__outils">
          <SelecteurOrientation orientation={p.orientationListe} onChoisir={p.onOrientationListe} />
          <Outils outils={p.outils} telephone={p.telephone} ouvert={p.menuOutils} onOuvrir={p.onMenuOutils} />
        </div>
      </header>
      <MessageStatut message={p.message} onFermer={p.onFermerMessage} />
      {!echec && p.cartes.length > 0 && <CartesIndicateurs cartes={p.cartes} />}
      <BarreListe
        module={p.module}
        recherche={p.recherche}
        filtre={p.filtre}
        peutEcrire={p.liste.peutEcrire && !echec}
        onRecherche={p.onRecherche}
        onFiltre={p.onFiltre}
        onAjouter={p.onAjouter}
      />
      {p.liste.selection.size > 0 && p.actionsSelection.length > 0 && (
        <div class="keldra-module-barre-selection" role="region" aria-label="Sélection">
          <BoutonsActions actions={p.actionsSelection} taille="petite" />
        </div>
      )}
      {p.barreAlignement && <BarreAlignement {...p.barreAlignement} />}
      <div class="keldra-module-liste">
        {p.echecChargement !== null ? (
          <EchecChargement message={p.echecChargement} onReessayer={p.onReessayer} />
        ) : !p.charge ? (
          <p class="keldra-module-chargement" role="status">
            Chargement des données locales...
          </p>
        ) : visibles.length === 0 ? (
          <EtatVide
            module={p.module}
            aucunEnregistrement={p.aucunEnregistrement}
            peutEcrire={p.liste.peutEcrire}
            onCreer={p.onAjouter}
            onEffacerFiltres={p.onEffacerFiltres}
          />
        ) : p.lignes && !p.barreAlignement ? (
          <ListeTelephone {...p.liste} />
        ) : (
          <TableBureau {...p.liste} />
        )}
      </div>
    </>
  );
}
