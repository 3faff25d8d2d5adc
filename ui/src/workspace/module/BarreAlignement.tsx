// The alignment toolbar above the desktop list: target, scope, horizontal, vertical, padding, reset.
import { Bouton } from "../../composants";
import type { Densite, DispositionCellule } from "../../documents";
import type { Portee } from "./alignementEditeur";

type Groupe<K extends keyof DispositionCellule> = readonly [NonNullable<DispositionCellule[K]>, string][];

const HORIZONTAL: Groupe<"h"> = [["left", "Gauche"], ["center", "Centré"], ["right", "Droite"]];
const VERTICAL: Groupe<"v"> = [["top", "Haut"], ["middle", "Milieu"], ["bottom", "Bas"]];
const MARGES: Groupe<"pad"> = [["compact", "Compact"], ["normal", "Normal"], ["confort", "Confort"]];

export interface ProprietesBarreAlignement {
  libelleCible: string;
  portee: Portee;
  /** The target's resolved layout; null with no target. */
  disposition: Required<DispositionCellule> | null;
  densiteGlobale: Densite;
  onPortee: (portee: Portee) => void;
  onChoix: (partiel: DispositionCellule) => void;
  onDensite: (densite: Densite) => void;
  onReinitialiser: () => void;
}

function Boutons<T extends string>({ titre, choix, actif, desactive, onChoisir }: { titre: string; choix: readonly [T, string][]; actif: T | undefined; desactive?: boolean; onChoisir: (valeur: T) => void }) {
  return (
    <div class="keldra-alignement__groupe" role="group" aria-label={titre}>
      <span class="keldra-alignement__titre">{titre}</span>
      {choix.map(([valeur, libelle]) => (
        <Bouton key={valeur} taille="petite" variante={actif === valeur ? "primaire" : "secondaire"} aria-pressed={actif === valeur} disabled={desactive} onClick={() => onChoisir(valeur)}>
          {libelle}
        </Bouton>
      ))}
    </div>
  );
}

export function BarreAlignement(p: ProprietesBarreAlignement) {
  const sansCible = p.disposition === null;
  return (
    <div class="keldra-alignement" role="toolbar" aria-label="Alignement et espacement des cellules du tableau">
      <span class="keldra-alignement__cible">{p.libelleCible}</span>
      <Boutons titre="Portée" choix={[["cellule", "Cellule"], ["colonne", "Colonne"]] as const} actif={p.portee} desactive={sansCible} onChoisir={p.onPortee} />
      <Boutons titre="Horizontal" choix={HORIZONTAL} actif={p.disposition?.h} desactive={sansCible} onChoisir={(h) => p.onChoix({ h })} />
      <Boutons titre="Vertical" choix={VERTICAL} actif={p.disposition?.v} desactive={sansCible} onChoisir={(v) => p.onChoix({ v })} />
      <Boutons
        titre="Marges"
        choix={MARGES}
        actif={p.disposition?.pad ?? p.densiteGlobale}
        onChoisir={(pad) => (sansCible ? p.onDensite(pad) : p.onChoix({ pad }))}
      />
      <Bouton taille="petite" variante="discret" icone="rafraichir" onClick={p.onReinitialiser}>
        Réinitialiser
      </Bouton>
    </div>
  );
}
