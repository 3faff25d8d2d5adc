// One group of the follow-up screen: cards that read the same on a phone and on a wide screen.
// A long group shows its most urgent rows first and the rest on demand, so that the screen opens
// at once even for a gym with thousands of members.
import { useState } from "preact/hooks";
import { Badge, Bouton, type TonStatut } from "../../composants";
import { formatMontant, type Enregistrement, type ProfilStructure } from "../../data";
import { delai, type Groupe } from "./echeances";
import type { GenrePaiement } from "./DialoguePaiement";
import { envoi, TITRES_GROUPES, type LigneRelance } from "./lignes";

export const LIGNES_PAR_PAGE = 20;

const TON_GROUPE: Readonly<Record<Groupe, TonStatut>> = { expirent: "orange", expires: "rouge", soldes: "bleu" };

interface ProprietesGroupe {
  groupe: Groupe;
  lignes: readonly LigneRelance[];
  structure: ProfilStructure;
  peutAgir: boolean;
  selection: ReadonlySet<string>;
  onBasculer: (cle: string) => void;
  onRelancer: (ligne: LigneRelance) => void;
  onPaiement: (genre: GenrePaiement, fiche: Enregistrement) => void;
}

export function GroupeRelances({ groupe, lignes, structure, peutAgir, selection, onBasculer, onRelancer, onPaiement }: ProprietesGroupe) {
  const [montrees, setMontrees] = useState(LIGNES_PAR_PAGE);
  const idTitre = `keldra-relances-${groupe}`;
  return (
    <section class="keldra-relances__groupe" aria-labelledby={idTitre}>
      <h2 id={idTitre} class="keldra-relances__titre">
        {TITRES_GROUPES[groupe]} <Badge ton={TON_GROUPE[groupe]}>{lignes.length}</Badge>
      </h2>
      {lignes.length === 0 ? (
        <p class="keldra-relances__vide">Personne pour l'instant.</p>
      ) : (
        <ul class="keldra-relances__liste">
          {lignes.slice(0, montrees).map((ligne) => (
            <Carte key={ligne.cle} ligne={ligne} structure={structure} peutAgir={peutAgir} choisie={selection.has(ligne.cle)} onBasculer={onBasculer} onRelancer={onRelancer} onPaiement={onPaiement} />
          ))}
        </ul>
      )}
      {lignes.length > montrees && (
        <Bouton variante="discret" onClick={() => setMontrees((n) => n + LIGNES_PAR_PAGE)}>
          Afficher {Math.min(LIGNES_PAR_PAGE, lignes.length - montrees)} de plus ({lignes.length - montrees} restant(s))
        </Bouton>
      )}
    </section>
  );
}

interface ProprietesCarte {
  ligne: LigneRelance;
  structure: ProfilStructure;
  peutAgir: boolean;
  choisie: boolean;
  onBasculer: (cle: string) => void;
  onRelancer: (ligne: LigneRelance) => void;
  onPaiement: (genre: GenrePaiement, fiche: Enregistrement) => void;
}

function Carte({ ligne, structure, peutAgir, choisie, onBasculer, onRelancer, onPaiement }: ProprietesCarte) {
  const { fiche, jours, reste } = ligne.echeance;
  const { numero } = envoi(ligne, structure);
  const devise = structure.devise;
  const nom = String(fiche["nom_client"] ?? "");
  const idCase = `keldra-relances-case-${ligne.cle}`;
  return (
    <li class="keldra-relances__carte" data-ligne={ligne.cle}>
      <div class="keldra-relances__qui">
        {peutAgir && (
          <input id={idCase} type="checkbox" class="keldra-relances__case" checked={choisie} disabled={!numero.ok} onChange={() => onBasculer(ligne.cle)} aria-label={`Choisir ${nom}`} />
        )}
        <div>
          <p class="keldra-relances__nom">{nom}</p>
          <p class="keldra-relances__detail">
            {String(fiche["formule_gym"] ?? "")} · fin {String(fiche["date_echeance"] ?? "")} · <span class={`keldra-relances__delai keldra-relances__delai--${ligne.groupe}`}>{delai(jours)}</span>
          </p>
          <p class="keldra-relances__detail">
            {reste > 0 ? <strong>Reste à solder : {formatMontant(reste, devise)}</strong> : "Rien à solder"} · <span class="keldra-relances__telephone">{String(fiche["telephone_client"] ?? "") || "sans téléphone"}</span>
          </p>
          <p class="keldra-relances__mention">{ligne.mention}</p>
          {!numero.ok && <p class="keldra-relances__raison">{numero.message}</p>}
        </div>
      </div>
      {peutAgir && (
        <div class="keldra-relances__boutons">
          <Bouton
            variante="primaire"
            taille="petite"
            disabled={!numero.ok}
            title={numero.ok ? undefined : numero.message}
            onClick={() => onRelancer(ligne)}
            aria-label={`WhatsApp — ${nom}`}
          >
            WhatsApp
          </Bouton>
          <Bouton variante="secondaire" taille="petite" onClick={() => onPaiement("renouveler", fiche)} aria-label={`Renouveler — ${nom}`}>
            Renouveler
          </Bouton>
          {reste > 0 && (
            <Bouton variante="secondaire" taille="petite" onClick={() => onPaiement("encaisser", fiche)} aria-label={`Encaisser — ${nom}`}>
              Encaisser
            </Bouton>
          )}
        </div>
      )}
    </li>
  );
}
