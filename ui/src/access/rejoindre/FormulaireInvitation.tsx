// The invitation tab of the join screen: the six-digit code handed over by the owner.
import { Bouton, CadreChamp } from "../../composants";
import { nettoyerPin } from "../assistant/creation";
import { LigneErreur } from "./LigneErreur";
import { FormulaireRejoindre } from "./FormulaireRejoindre";

export interface ProprietesFormulaireInvitation {
  code: string;
  surCode(code: string): void;
  erreur: string;
  occupe: boolean;
  surValider(): void;
}

const ID_CODE = "keldra-rejoindre-code";

export function FormulaireInvitation({ code, surCode, erreur, occupe, surValider }: ProprietesFormulaireInvitation) {
  return (
    <FormulaireRejoindre surEnvoyer={surValider}>
      <p class="keldra-rejoindre__consigne">
        Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le Propriétaire de l'appareil maître.
      </p>
      <CadreChamp pour={ID_CODE} libelle="Code d'invitation à 6 chiffres *">
        <input
          id={ID_CODE}
          class="keldra-saisie keldra-pin"
          type="text"
          inputMode="numeric"
          pattern="[0-9]*"
          autoComplete="one-time-code"
          maxLength={6}
          placeholder="000000"
          value={code}
          disabled={occupe}
          onInput={(e) => {
            const champ = e.currentTarget;
            const propre = nettoyerPin(champ.value);
            if (champ.value !== propre) champ.value = propre;
            surCode(propre);
          }}
        />
      </CadreChamp>
      <LigneErreur message={erreur} />
      <Bouton type="submit" variante="primaire" taille="grande" pleineLargeur disabled={occupe}>
        {occupe ? "Vérification en cours..." : "Valider le code d'invitation"}
      </Bouton>
    </FormulaireRejoindre>
  );
}
