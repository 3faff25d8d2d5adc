// The narrow list (phones and tablets): each row names its record in full, with its key facts
// under the name and its code in small print; a tap anywhere on the row opens the record.

import { Fragment } from "preact";
import { Badge } from "../../composants";
import { champEtiquette } from "../../data";
import { jourCourant } from "../../data/formats/jours";
import { BadgeSituation } from "./BadgeSituation";
import { CaseSelection } from "./CaseSelection";
import { champ, colonnesTelephone, enteteCourt } from "./colonnes";
import { BoutonTri } from "./EnteteColonne";
import { champsFaits, resumeLigne, type FaitLigne } from "./resumeLigne";
import { COLONNE_SITUATION, LIBELLE_SITUATION, offreSituations, situation, texteSituation } from "./situations";
import type { ProprietesListe } from "./TableBureau";
import { totauxTelephone } from "./totaux";
import { useFenetre } from "./useFenetre";

export const HAUTEUR_LIGNE_TELEPHONE = 76;

const MARQUES = { asc: " ▲", desc: " ▼" };

function Fait({ fait }: { fait: FaitLigne }) {
  if (fait.genre === "statut") {
    return (
      <Badge ton={fait.couleur} titre={fait.complet}>
        {fait.texte}
      </Badge>
    );
  }
  if (fait.genre === "mouvement") return <span class={`keldra-module-mouvement keldra-module-mouvement--${fait.sens}`}>{fait.texte}</span>;
  return <span>{fait.texte}</span>;
}

export function ListeTelephone(p: ProprietesListe) {
  const etiquette = champEtiquette(p.module);
  const tris = [...(etiquette !== undefined ? [etiquette] : []), ...champsFaits(p.module)].map((cle) => champ(p.module, cle));
  const colonnesTotaux = colonnesTelephone(p.module);
  const totaux = totauxTelephone(p.module, colonnesTotaux, p.visibles, p.devise);
  const { conteneur, fenetre } = useFenetre<HTMLTableSectionElement>(p.visibles.length, HAUTEUR_LIGNE_TELEPHONE);
  const lignes = p.visibles.slice(fenetre.debut, fenetre.fin);
  // Read once per drawing: the day decides every visible row's situation, the first of its facts.
  const aujourdhui = offreSituations(p.module) ? jourCourant() : null;

  return (
    <table class="keldra-module-table keldra-module-table--telephone">
      <colgroup>
        <col class="keldra-module-col-case" />
        <col />
        <col class="keldra-module-col-menu" />
      </colgroup>
      <thead>
        <tr>
          <th scope="col" class="keldra-module-th keldra-aligne-centre">
            <CaseSelection coche={p.toutSelectionne} nom="Tout sélectionner" onBasculer={p.onBasculerTout} />
          </th>
          <th scope="col" class="keldra-module-th">
            <span class="keldra-visuellement-cache">Trier par</span>
            <span class="keldra-module-tris">
              {tris.map((c) => (
                <BoutonTri key={c.cle} cle={c.cle} libelle={enteteCourt(c)} tri={p.tri} marques={MARQUES} onTrier={p.onTrier} />
              ))}
              {aujourdhui !== null && (
                <BoutonTri cle={COLONNE_SITUATION} libelle={LIBELLE_SITUATION} tri={p.tri} marques={MARQUES} onTrier={p.onTrier} />
              )}
            </span>
          </th>
          <th scope="col" class="keldra-module-th">
            <span class="keldra-visuellement-cache">Menu</span>
          </th>
        </tr>
      </thead>
      <tbody ref={conteneur}>
        {fenetre.espaceAvant > 0 && <tr aria-hidden="true" class="keldra-module-espace" style={{ height: `${fenetre.espaceAvant}px` }} />}
        {lignes.map((e) => {
          const choisie = p.selection.has(e.id);
          const resume = resumeLigne(p.module, e, p.devise);
          const situationLigne = aujourdhui === null ? null : situation(e, aujourdhui);
          // A status reads as a badge beside the name; the other facts follow on the line under it.
          const statuts = resume.faits.filter((f) => f.genre === "statut");
          const faits = resume.faits.filter((f) => f.genre !== "statut");
          return (
            <tr
              key={e.id}
              class={choisie ? "keldra-module-ligne keldra-module-ligne--choisie" : "keldra-module-ligne"}
              onClick={() => p.onOuvrir(e.id)}
            >
              {/* The whole cell is the box's target: a tap beside it must not open the record the user meant to pick. */}
              <td class="keldra-aligne-centre" onClick={(ev) => ev.stopPropagation()}>
                <CaseSelection coche={choisie} nom={`Sélectionner ${resume.etiquette}`} onBasculer={() => p.onBasculer(e.id)} />
              </td>
              <td class="keldra-module-resume">
                <span class="keldra-module-resume__haut">
                  <span class="keldra-module-resume__nom" title={resume.etiquette}>
                    {e.est_exemple && (
                      <span class="keldra-module-ex" title="Exemple pré-rempli">
                        EX
                      </span>
                    )}
                    {resume.etiquette}
                  </span>
                  {statuts.map((f) => (
                    <Fait key={f.cle} fait={f} />
                  ))}
                </span>
                <span class="keldra-module-resume__bas">
                  <span
                    class={situationLigne ? "keldra-module-resume__faits keldra-module-resume__faits--situation" : "keldra-module-resume__faits"}
                    title={[...(situationLigne ? [texteSituation(situationLigne, p.devise)] : []), ...faits.map((f) => f.texte)].join(" · ") || undefined}
                  >
                    {situationLigne && <BadgeSituation situation={situationLigne} devise={p.devise} />}
                    {faits.map((f, i) => (
                      <Fragment key={f.cle}>
                        {(i > 0 || situationLigne !== null) && <span aria-hidden="true"> · </span>}
                        <Fait fait={f} />
                      </Fragment>
                    ))}
                  </span>
                  {resume.code && <span class="keldra-module-resume__code">{resume.code}</span>}
                </span>
              </td>
              <td class="keldra-aligne-centre">
                <button
                  type="button"
                  class="keldra-module-points"
                  aria-label={`Menu de ${resume.etiquette}`}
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
              <td colSpan={3}>
                <span class="keldra-module-totaux__contenu">
                  {ligne.cellules.map((t, i) =>
                    t.texte === "" ? null : (
                      <span key={t.cle}>
                        {i > 0 && <span class="keldra-module-totaux__libelle">{enteteCourt(champ(p.module, t.cle))} </span>}
                        {t.texte}
                      </span>
                    ),
                  )}
                </span>
              </td>
            </tr>
          ))}
        </tfoot>
      )}
    </table>
  );
}
