// The backup dialog in export or restore mode: in restore mode the warning that names the backup's
// date, then the passphrase, the error, and while the work runs a spinner with its text, every
// control disabled.
import { Bouton, CadreChamp, Dialogue } from "../../../composants";

export type ModeSauvegarde = "export" | "restauration";

const TEXTES: Record<ModeSauvegarde, { titre: string; confirmer: string; enCours: string }> = {
  export: { titre: "Exporter une sauvegarde chiffrée", confirmer: "Chiffrer et enregistrer", enCours: "Chiffrement en cours…" },
  restauration: { titre: "Restaurer une sauvegarde chiffrée", confirmer: "Déchiffrer et restaurer", enCours: "Déchiffrement en cours…" },
};

export const CONFIRMER_APRES_DATE = "Confirmer la restauration";

export interface ProprietesDialogueSauvegarde {
  mode: ModeSauvegarde;
  /** Restore mode: what will be replaced, with the backup's date when known. */
  avertissement?: string;
  /** Restore mode: the backup is decrypted and its date, newly shown, awaits confirmation. */
  dateAConfirmer?: boolean;
  phrase: string;
  erreur: string;
  occupe: boolean;
  onPhrase: (phrase: string) => void;
  onConfirmer: () => void;
  onAnnuler: () => void;
}

export function DialogueSauvegarde({ mode, avertissement, dateAConfirmer, phrase, erreur, occupe, onPhrase, onConfirmer, onAnnuler }: ProprietesDialogueSauvegarde) {
  const textes = TEXTES[mode];
  return (
    <Dialogue
      titre={textes.titre}
      libelle="Sauvegarde chiffrée AES-256-GCM"
      onEchap={occupe ? undefined : onAnnuler}
      actions={
        <>
          <Bouton variante="secondaire" disabled={occupe} onClick={onAnnuler}>
            Annuler
          </Bouton>
          <Bouton variante="primaire" type="submit" form="keldra-sauvegarde-formulaire" disabled={occupe}>
            {dateAConfirmer ? CONFIRMER_APRES_DATE : textes.confirmer}
          </Bouton>
        </>
      }
    >
      <p>Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.</p>
      {avertissement && (
        <p class="keldra-sauvegarde__avertissement">
          {avertissement}
        </p>
      )}
      <form
        id="keldra-sauvegarde-formulaire"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          if (!occupe) onConfirmer();
        }}
      >
        <CadreChamp pour="keldra-sauvegarde-phrase" libelle="Phrase secrète *" erreur={erreur || undefined}>
          <input
            id="keldra-sauvegarde-phrase"
            class="keldra-saisie"
            type="password"
            autoComplete="new-password"
            placeholder="6 caractères minimum"
            value={phrase}
            disabled={occupe}
            onInput={(evenement) => onPhrase(evenement.currentTarget.value)}
          />
        </CadreChamp>
      </form>
      {occupe && (
        <p class="keldra-sauvegarde__progression" role="status">
          <span class="keldra-sauvegarde__roue" aria-hidden="true" />
          {textes.enCours}
        </p>
      )}
    </Dialogue>
  );
}
