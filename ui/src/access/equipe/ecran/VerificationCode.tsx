// The owner checks by hand an invitation code that a collaborator reads out.
import { Bouton, CadreChamp, Carte } from "../../../composants";

export interface ProprietesVerificationCode {
  code: string;
  occupe: boolean;
  onChange: (code: string) => void;
  onValider: () => void;
}

export function VerificationCode({ code, occupe, onChange, onValider }: ProprietesVerificationCode) {
  return (
    <Carte titre="Vérifier un code d'invitation (15 minutes)" class="keldra-equipe__verification">
      <form
        class="keldra-equipe__ligne"
        onSubmit={(e) => {
          e.preventDefault();
          onValider();
        }}
      >
        <CadreChamp pour="keldra-equipe-code" libelle="Code d'invitation">
          <input
            id="keldra-equipe-code"
            class="keldra-saisie"
            type="text"
            inputMode="numeric"
            maxLength={6}
            placeholder="Code à 6 chiffres"
            autoComplete="off"
            value={code}
            onInput={(e) => {
              const chiffres = e.currentTarget.value.replace(/\D/g, "").slice(0, 6);
              e.currentTarget.value = chiffres;
              onChange(chiffres);
            }}
          />
        </CadreChamp>
        <Bouton type="submit" variante="primaire" disabled={occupe}>
          Valider l'invitation
        </Bouton>
      </form>
    </Carte>
  );
}
