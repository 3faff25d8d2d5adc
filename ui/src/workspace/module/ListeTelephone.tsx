// The phone list: three columns with short headers, a row menu, the totals of the amount columns.

import { Badge } from "../../composants";
import { couleurBadge, texteBadgeTelephone } from "./badges";
import { CaseSelection } from "./CaseSelection";
import { alignementTelephone, champ, colonnesTelephone, enteteCourt, poidsTelephone, texteCellule } from "./colonnes";
import { totauxTelephone } from "./totaux";
import { EnteteColonne } from "./EnteteColonne";
import type { ProprietesListe } from "./TableBureau";
import { useFenetre } from "./useFenetre";

export const HAUTEUR_LIGNE_TELEPHONE = 52;

const MARQUES = { asc: " ▲", desc: " ▼" };

export function ListeTelephone(p: ProprietesListe) {
  const champs = colonnesTelephone(p.module).map((cle) => champ(p.module, cle));
  const poidsTotal = champs.reduce((total, c) => total + poidsTelephone(c), 0);
  const totaux = totauxTelephone(p.module, champs.map((c) => c.cle), p.visibles, p.devise);
  const { conteneur, fenetre } = useFenetre<HTMLTableSectionElement>(p.visibles.length, HAUTEUR_LIGNE_TELEPHONE);
  const lignes = p.visibles.slice(fenetre.debut, fenetre.fin);

  return (
    <table class="keldra-module-table keldra-module-table--telephone">
      <colgroup>
        <col class="keldra-module-col-case" />
        {champs.map((c) => (
          <col key={c.cle} style={{ width: `${((poidsTelephone(c) / poidsTotal) * 100).toFixed(2)}%` }} />
        ))}
        <col class="keldra-module-col-menu" />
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
              libelle={enteteCourt(c)}
              tri={p.tri}
              marques={MARQUES}
              alignement={alignementTelephone(c)}
              onTrier={p.onTrier}
            />
          ))}
          <th scope="col" class="keldra-module-th">
            <span class="keldra-visuellement-cache">Menu</span>
          </th>
        </tr>
      </thead>
      <tbody ref={conteneur}>
        {fenetre.espaceAvant > 0 && <tr aria-hidden="true" class="keldra-module-espace" style={{ height: `${fenetre.espaceAvant}px` }} />}
        {lignes.map((e) => {
          const choisie = p.selection.has(e.id);
          return (
            <tr
              key={e.id}
              class={choisie ? "keldra-module-ligne keldra-module-ligne--choisie" : "keldra-module-ligne"}
              onClick={() => p.onOuvrir(e.id)}
            >
              {/* A tap that misses the small box must not open the record the user meant to pick. */}
              <td class="keldra-aligne-centre" onClick={(ev) => ev.stopPropagation()}>
                <CaseSelection coche={choisie} nom={`Sélectionner ${e.id}`} onBasculer={() => p.onBasculer(e.id)} />
              </td>
              {champs.map((c, i) => {
                const texte = texteCellule(c, e[c.cle], p.devise);
                return (
                  <td key={c.cle} class={`keldra-aligne-${alignementTelephone(c)}`} title={texte || undefined}>
                    {i === 0 && e.est_exemple && (
                      <span class="keldra-module-ex" title="Exemple pré-rempli">
                        EX
                      </span>
                    )}
                    {c.type === "statut" && texte ? <Badge ton={couleurBadge(texte)}>{texteBadgeTelephone(texte)}</Badge> : texte}
                  </td>
                );
              })}
              <td class="keldra-aligne-centre">
                <button
                  type="button"
                  class="keldra-module-points"
                  aria-label={e.id}
                  aria-haspopup="dialog"
                  onClick={(ev) => {
                    ev.stopPropagation();
                    p.onMenu(e.id);
                  }}
                >
                  ⋮
                </button>
              </td>
            </tr>
          );
        })}
        {fenetre.espaceApres > 0 && <tr aria-hidden="true" class="keldra-module-espace" style={{ height: `${fenetre.espaceApres}px` }} />}
      </tbody>
      {totaux.length > 0 && (
        <tfoot>
          {totaux.map((ligne) => (
            <tr key={ligne.genre} class={`keldra-module-totaux keldra-module-totaux--${ligne.genre}`}>
              <td />
              {ligne.cellules.map((t, i) => (
                <td key={t.cle} class={`keldra-aligne-${alignementTelephone(champs[i]!)}`}>
                  {t.texte}
                </td>
              ))}
              <td />
            </tr>
          ))}
        </tfoot>
      )}
    </table>
  );
}
