// The conflict dialog: the first queued conflict, its two versions compared field by field,
// and the choice of the version to keep. How a choice is applied is the caller's (the local
// store on this device, the main device over Wi-Fi for a collaborator).
import { useState } from "preact/hooks";
import { Badge, Bouton, Dialogue } from "../../composants";
import { badgeConflit, entetesComparaison, ligneModule, lignesComparaison, titreConflits } from "./comparaison";
import type { ChoixConflit, Conflit } from "./conflit";
import type { FileConflits } from "./file";
import "./conflits.css";

export interface ProprietesDialogueConflit {
  file: FileConflits;
  /** Applies the choice; true when it is done and the conflict may leave the queue. */
  resoudre: (conflit: Conflit, choix: ChoixConflit) => Promise<boolean>;
}

export const TEXTE_CONFLIT =
  "Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous et choisissez la version à conserver : aucune donnée n'est écrasée silencieusement.";

export const TEXTE_LOCAL_RELU = "Votre version locale a changé pendant la comparaison : elle est relue ci-dessous, rien n'a été écrit.";

export function DialogueConflit({ file, resoudre }: ProprietesDialogueConflit) {
  const [occupe, setOccupe] = useState(false);
  const conflits = file.conflits.value;
  const conflit = conflits[0];
  if (!conflit) return null;

  async function choisir(choix: ChoixConflit) {
    if (!conflit || occupe) return;
    setOccupe(true);
    let fait = false;
    try {
      fait = await resoudre(conflit, choix);
    } catch {
      fait = false;
    }
    setOccupe(false);
    if (fait) file.retirer(conflit);
  }

  const [champ, local, distant] = entetesComparaison(conflit);
  return (
    <Dialogue
      titre={titreConflits(conflits.length)}
      libelle="Résolution de conflit de synchronisation"
      onEchap={occupe ? undefined : () => file.vider()}
      actions={
        <>
          <Bouton variante="secondaire" disabled={occupe} onClick={() => void choisir("distant")}>
            Prendre la version distante
          </Bouton>
          <Bouton variante="primaire" disabled={occupe} onClick={() => void choisir("local")}>
            Garder ma version locale
          </Bouton>
          <Bouton variante="discret" disabled={occupe} onClick={() => file.vider()}>
            Reporter
          </Bouton>
        </>
      }
    >
      <p class="keldra-conflit__module">
        {ligneModule(conflit)} <Badge ton="orange">{badgeConflit(conflit)}</Badge>
      </p>
      <p class="keldra-conflit__texte">{TEXTE_CONFLIT}</p>
      {conflit.localRelu && (
        <p class="keldra-conflit__relu" role="status">
          {TEXTE_LOCAL_RELU}
        </p>
      )}
      <div class="keldra-conflit__tableau">
        <table class="keldra-conflit">
          <thead>
            <tr>
              <th scope="col">{champ}</th>
              <th scope="col">{local}</th>
              <th scope="col">{distant}</th>
            </tr>
          </thead>
          <tbody>
            {lignesComparaison(conflit).map((ligne) => (
              <tr key={ligne.cle} class={ligne.differe ? "keldra-conflit__ligne--differente" : undefined}>
                <th scope="row">{ligne.libelle}</th>
                <td>{ligne.local}</td>
                <td>{ligne.distant}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </Dialogue>
  );
}
