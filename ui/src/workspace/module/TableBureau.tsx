// The desktop list: every list column with its full label, drawn windowed so that tens of
// thousands of rows scroll smoothly.

import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { Badge, Bouton } from "../../composants";
import { champEtiquette, libelleEnregistrement, type DefinitionModule, type Enregistrement } from "../../data";
import { jourCourant } from "../../data/formats/jours";
import { ID_LIGNE_ENTETE, MARGES_DENSITE, resoudreDisposition, type ReglagesTableau } from "../../documents";
import type { CibleAlignement } from "./alignementEditeur";
import { BadgeSituation } from "./BadgeSituation";
import { couleurBadge } from "./badges";
import { CaseSelection } from "./CaseSelection";
import { alignementBureau, champ, LARGEUR_ETIQUETTE_MIN, largeurColonne, texteCellule } from "./colonnes";
import { EnteteColonne } from "./EnteteColonne";
import { COLONNE_SITUATION, LIBELLE_SITUATION, offreSituations, situation } from "./situations";
import type { Tri } from "./tri";
import { useFenetre } from "./useFenetre";

/** Room for a name on two lines. */
export const HAUTEUR_LIGNE_BUREAU = 56;
const LARGEUR_CASE = 40;
const LARGEUR_ACTIONS = 112;
const LARGEUR_SITUATION = 124;

export interface ProprietesListe {
  module: DefinitionModule;
  visibles: readonly Enregistrement[];
  devise: string;
  tri: Tri;
  selection: ReadonlySet<string>;
  toutSelectionne: boolean;
  peutEcrire: boolean;
  onTrier: (cle: string) => void;
  onBasculer: (id: string) => void;
  onBasculerTout: () => void;
  onOuvrir: (id: string) => void;
  onModifier: (id: string) => void;
  onMenu: (id: string) => void;
  /** The module's table layout and the editor's clicks; absent on phones. */
  alignement?: AlignementListe;
}

export interface AlignementListe {
  reglages: ReglagesTableau;
  actif: boolean;
  cible: CibleAlignement | null;
  /** Single click on a heading (the header row id) or a body cell. */
  onClic: (idLigne: string, cle: string) => void;
  onDoubleClic: (idLigne: string, cle: string) => void;
}

const V_CSS = { top: "top", middle: "middle", bottom: "bottom" } as const;

function styleCellule(reglages: ReglagesTableau, idLigne: string, cle: string, type: string): Record<string, string> {
  const d = resoudreDisposition(reglages, idLigne, cle, type);
  return { textAlign: d.h, verticalAlign: V_CSS[d.v], padding: MARGES_DENSITE[d.pad] };
}

const estCible = (cible: CibleAlignement | null, idLigne: string, cle: string) => cible !== null && cible.idLigne === idLigne && cible.cle === cle;

const MARQUES = { asc: " [A-Z]", desc: " [Z-A]" };

export function TableBureau(p: ProprietesListe) {
  const champs = p.module.colonnes.map((cle) => champ(p.module, cle));
  // The name column, when listed, takes the room the others leave; the sample mark goes before
  // the name, where a person reads it, else before the first column.
  const cleEtiquette = champEtiquette(p.module);
  const etiquette = champs.some((c) => c.cle === cleEtiquette) ? cleEtiquette : undefined;
  const cleMarque = etiquette ?? champs[0]?.cle;
  const largeurDonnees = champs.reduce((total, c) => total + (c.cle === etiquette ? LARGEUR_ETIQUETTE_MIN : largeurColonne(c)), 0);
  // Read once per drawing: the day decides every visible row's situation.
  const aujourdhui = offreSituations(p.module) ? jourCourant() : null;
  const largeurMin = largeurDonnees + (aujourdhui === null ? 0 : LARGEUR_SITUATION) + LARGEUR_CASE + LARGEUR_ACTIONS;
  const { conteneur, fenetre } = useFenetre<HTMLTableSectionElement>(p.visibles.length, HAUTEUR_LIGNE_BUREAU);
  const lignes = p.visibles.slice(fenetre.debut, fenetre.fin);
  const cadre = useRef<HTMLDivElement>(null);
  const deborde = useDebordement(cadre, largeurMin);
  const a = p.alignement;

  return (
    <div ref={cadre} class={deborde ? "keldra-module-cadre keldra-module-cadre--deborde" : "keldra-module-cadre"}>
      <table class="keldra-module-table keldra-module-table--bureau" style={{ minWidth: `${largeurMin}px` }}>
        <colgroup>
          <col style={{ width: `${LARGEUR_CASE}px` }} />
          {champs.map((c) => (
            <col key={c.cle} style={c.cle === etiquette ? undefined : { width: `${largeurColonne(c)}px` }} />
          ))}
          {aujourdhui !== null && <col style={{ width: `${LARGEUR_SITUATION}px` }} />}
          <col style={{ width: `${LARGEUR_ACTIONS}px` }} />
        </colgroup>
        <thead>
          <tr>
            <th scope="col" class="keldra-module-th keldra-aligne-centre">
              <CaseSelection coche={p.toutSelectionne} nom="Tout sélectionner" onBasculer={p.onBasculerTout} />
            </th>
            {champs.map((c) => (
              <EnteteColonne
                key={c.cle}
                cle={c.cle}
                libelle={c.libelle}
                tri={p.tri}
                marques={MARQUES}
                alignement={alignementBureau(c)}
                style={p.alignement && styleCellule(p.alignement.reglages, ID_LIGNE_ENTETE, c.cle, c.type)}
                modeAlignement={p.alignement?.actif}
                cible={p.alignement && estCible(p.alignement.cible, ID_LIGNE_ENTETE, c.cle)}
                onTrier={p.alignement ? (cle) => p.alignement?.onClic(ID_LIGNE_ENTETE, cle) : p.onTrier}
                onDoubleClic={p.alignement && ((cle) => p.alignement?.onDoubleClic(ID_LIGNE_ENTETE, cle))}
              />
            ))}
            {aujourdhui !== null && (
              <EnteteColonne cle={COLONNE_SITUATION} libelle={LIBELLE_SITUATION} tri={p.tri} marques={MARQUES} alignement="centre" onTrier={p.onTrier} />
            )}
            <th scope="col" class="keldra-module-th keldra-aligne-droite">
              Actions
            </th>
          </tr>
        </thead>
        <tbody ref={conteneur}>
          {fenetre.espaceAvant > 0 && <tr aria-hidden="true" class="keldra-module-espace" style={{ height: `${fenetre.espaceAvant}px` }} />}
          {lignes.map((e) => {
            const choisie = p.selection.has(e.id);
            const situationLigne = aujourdhui === null ? null : situation(e, aujourdhui);
            const marque = e.est_exemple && (
              <span class="keldra-module-ex" title="Exemple pré-rempli">
                EX
              </span>
            );
            return (
              <tr key={e.id} class={choisie ? "keldra-module-ligne keldra-module-ligne--choisie" : "keldra-module-ligne"}>
                <td class="keldra-aligne-centre">
                  <CaseSelection coche={choisie} nom={`Sélectionner ${libelleEnregistrement(p.module, e)}`} onBasculer={() => p.onBasculer(e.id)} />
                </td>
                {champs.map((c) => {
                  const texte = texteCellule(c, e[c.cle], p.devise);
                  return (
                    <td
                      key={c.cle}
                      class={`keldra-aligne-${alignementBureau(c)}${a && estCible(a.cible, e.id, c.cle) ? " keldra-module-cible" : ""}`}
                      style={a && styleCellule(a.reglages, e.id, c.cle, c.type)}
                      title={texte || undefined}
                      onClick={a ? () => a.onClic(e.id, c.cle) : undefined}
                      onDblClick={a ? () => a.onDoubleClic(e.id, c.cle) : undefined}
                    >
                      {c.cle === etiquette ? (
                        <span class="keldra-module-cellule-nom">
                          {marque}
                          {texte}
                        </span>
                      ) : (
                        <>
                          {c.cle === cleMarque && marque}
                          {c.type === "statut" && texte ? <Badge ton={couleurBadge(texte)}>{texte}</Badge> : texte}
                        </>
                      )}
                    </td>
                  );
                })}
                {aujourdhui !== null && (
                  <td class="keldra-aligne-centre">
                    {situationLigne && <BadgeSituation situation={situationLigne} devise={p.devise} />}
                  </td>
                )}
                <td class="keldra-aligne-droite keldra-module-cellule-actions">
                  <span class="keldra-module-actions-ligne">
                    <Bouton taille="petite" variante="discret" onClick={() => p.onOuvrir(e.id)}>
                      Ouvrir
                    </Bouton>
                    {p.peutEcrire && (
                      <Bouton
                        taille="petite"
                        variante="discret"
                        icone="crayon"
                        iconeSeule
                        aria-label="Modifier"
                        title="Modifier"
                        onClick={() => p.onModifier(e.id)}
                      />
                    )}
                  </span>
                </td>
              </tr>
            );
          })}
          {fenetre.espaceApres > 0 && <tr aria-hidden="true" class="keldra-module-espace" style={{ height: `${fenetre.espaceApres}px` }} />}
        </tbody>
      </table>
    </div>
  );
}

/**
 * Whether the table is wider than its frame, which then scrolls sideways; the header only sticks
 * under the application header when the frame does not scroll.
 */
function useDebordement(cadre: { current: HTMLElement | null }, largeurMin: number): boolean {
  const [deborde, setDeborde] = useState(false);
  useLayoutEffect(() => {
    const element = cadre.current;
    if (!element) return;
    const mesurer = () => setDeborde(element.clientWidth < largeurMin);
    mesurer();
    if (typeof ResizeObserver === "undefined") return;
    const observateur = new ResizeObserver(mesurer);
    observateur.observe(element);
    return () => observateur.disconnect();
  }, [largeurMin]);
  return deborde;
}
