// The desktop list: every list column with its full label, drawn windowed so that tens of
// thousands of rows scroll smoothly.

import { Badge, Bouton } from "../../composants";
import type { DefinitionModule, Enregistrement } from "../../data";
import { couleurBadge } from "./badges";
import { CaseSelection } from "./CaseSelection";
import { alignementBureau, champ, poidsColonne, texteCellule } from "./colonnes";
import { EnteteColonne } from "./EnteteColonne";
import type { Tri } from "./tri";
import { useFenetre } from "./useFenetre";

export const HAUTEUR_LIGNE_BUREAU = 48;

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
}

const MARQUES = { asc: " [A-Z]", desc: " [Z-A]" };

export function TableBureau(p: ProprietesListe) {
  const champs = p.module.colonnes.map((cle) => champ(p.module, cle));
  const poidsTotal = champs.reduce((total, c) => total + poidsColonne(c), 0);
  const { conteneur, fenetre } = useFenetre<HTMLTableSectionElement>(p.visibles.length, HAUTEUR_LIGNE_BUREAU);
  const lignes = p.visibles.slice(fenetre.debut, fenetre.fin);

  return (
    <table class="keldra-module-table keldra-module-table--bureau">
      <colgroup>
        <col class="keldra-module-col-case" />
        {champs.map((c) => (
          <col key={c.cle} style={{ width: `${((poidsColonne(c) / poidsTotal) * 100).toFixed(2)}%` }} />
        ))}
        <col class="keldra-module-col-actions" />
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
              onTrier={p.onTrier}
            />
          ))}
          <th scope="col" class="keldra-module-th keldra-aligne-droite">
            Actions
          </th>
        </tr>
      </thead>
      <tbody ref={conteneur}>
        {fenetre.espaceAvant > 0 && <tr aria-hidden="true" class="keldra-module-espace" style={{ height: `${fenetre.espaceAvant}px` }} />}
        {lignes.map((e) => {
          const choisie = p.selection.has(e.id);
          return (
            <tr key={e.id} class={choisie ? "keldra-module-ligne keldra-module-ligne--choisie" : "keldra-module-ligne"}>
              <td class="keldra-aligne-centre">
                <CaseSelection coche={choisie} nom={`Sélectionner ${e.id}`} onBasculer={() => p.onBasculer(e.id)} />
              </td>
              {champs.map((c, i) => {
                const texte = texteCellule(c, e[c.cle], p.devise);
                return (
                  <td key={c.cle} class={`keldra-aligne-${alignementBureau(c)}`} title={texte || undefined}>
                    {i === 0 && e.est_exemple && (
                      <Badge ton="gris" titre="Exemple pré-rempli">
                        EXEMPLE
                      </Badge>
                    )}
                    {c.type === "statut" && texte ? <Badge ton={couleurBadge(texte)}>{texte}</Badge> : texte}
                  </td>
                );
              })}
              <td class="keldra-aligne-droite">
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
  );
}
