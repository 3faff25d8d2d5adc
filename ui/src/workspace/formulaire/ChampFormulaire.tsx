// One field of the record form: its label (with the required star and the help marker), the
// input its type calls for, and its help text or error under it.
import type { TargetedFocusEvent, TargetedMouseEvent } from "preact";
import { afficherValeurChamp, estChampMontant, libelleFormulaire, type DefinitionChamp, type DefinitionModule } from "../../data";
import { infobulleLibelle, placeholderChamp, texteAide } from "./aides";
import { SaisieDate } from "./date/SaisieDate";
import { estCleTelephone } from "./motsCles";
import { SaisieNombre } from "./SaisieNombre";

export interface ProprietesChampFormulaire {
  id: string;
  champ: DefinitionChamp;
  module: DefinitionModule;
  devise: string;
  valeur: unknown;
  erreur: string | undefined;
  /** Phones show neither the help text nor its marker. */
  aideVisible: boolean;
  onChange: (valeur: unknown) => void;
  onMessageDate: (message: string | null) => void;
}

function texte(valeur: unknown): string {
  return valeur === undefined || valeur === null ? "" : String(valeur);
}

/**
 * A usual value still as proposed ("Client de passage") is selected when the field takes the
 * focus, so that typing another replaces it; the release of the press that gave the focus would
 * otherwise drop the selection.
 */
let focalisePar: EventTarget | null = null;

function selectionnerProposition(proposee: string) {
  return {
    onFocus: (e: TargetedFocusEvent<HTMLInputElement>) => {
      if (e.currentTarget.value === proposee) e.currentTarget.select();
    },
    onMouseDown: (e: TargetedMouseEvent<HTMLInputElement>) => {
      focalisePar = document.activeElement !== e.currentTarget ? e.currentTarget : null;
    },
    onMouseUp: (e: TargetedMouseEvent<HTMLInputElement>) => {
      if (focalisePar === e.currentTarget && e.currentTarget.value === proposee) e.preventDefault();
      focalisePar = null;
    },
  };
}

export function ChampFormulaire({ id, champ, module, devise, valeur, erreur, aideVisible, onChange, onMessageDate }: ProprietesChampFormulaire) {
  const libelle = libelleFormulaire(champ, module, devise);
  const aide = texteAide(champ, module, devise);
  const idErreur = `${id}-erreur`;
  const idAide = `${id}-aide`;
  const decritPar = erreur ? idErreur : aideVisible ? idAide : undefined;
  const commun = {
    id,
    required: champ.obligatoire,
    "aria-required": champ.obligatoire,
    "aria-invalid": erreur ? true : undefined,
    "aria-describedby": decritPar,
  };

  function saisie() {
    switch (champ.type) {
      case "select":
      case "statut":
        return (
          <select {...commun} class="keldra-saisie" value={texte(valeur)} onChange={(e) => onChange(e.currentTarget.value)}>
            <option value="">Sélectionner...</option>
            {(champ.options ?? []).map((option) => (
              <option key={option} value={option}>
                {option}
              </option>
            ))}
          </select>
        );
      case "textarea":
        return (
          <textarea
            {...commun}
            class="keldra-saisie keldra-formulaire__zone"
            rows={3}
            placeholder={placeholderChamp(champ, module, devise)}
            value={texte(valeur)}
            onInput={(e) => onChange(e.currentTarget.value)}
          />
        );
      case "calcule":
        return (
          <input
            {...commun}
            required={false}
            class="keldra-saisie keldra-formulaire__calcule"
            type="text"
            readOnly
            value={afficherValeurChamp(champ, valeur, devise)}
          />
        );
      case "date":
        return (
          <SaisieDate
            id={id}
            libelle={libelle}
            valeur={texte(valeur)}
            obligatoire={champ.obligatoire}
            invalide={Boolean(erreur)}
            decritPar={decritPar}
            onChange={onChange}
            onMessage={onMessageDate}
          />
        );
      case "montant":
      case "entier":
        return (
          <SaisieNombre
            id={id}
            valeur={valeur}
            onChange={onChange}
            placeholder={placeholderChamp(champ, module, devise)}
            obligatoire={champ.obligatoire}
            devise={estChampMontant(champ) ? devise : null}
            invalide={Boolean(erreur)}
            decritPar={decritPar}
            decimales={champ.decimales ?? 0}
          />
        );
      default: {
        const telephone = estCleTelephone(champ.cle);
        return (
          <input
            {...commun}
            class={`keldra-saisie${champ.auto ? " keldra-formulaire__propose" : ""}`}
            type="text"
            inputMode={telephone ? "tel" : "text"}
            autoComplete="off"
            placeholder={placeholderChamp(champ, module, devise)}
            value={texte(valeur)}
            onInput={(e) => onChange(e.currentTarget.value)}
            {...(champ.auto?.type === "texte" ? selectionnerProposition(champ.auto.valeur) : {})}
          />
        );
      }
    }
  }

  return (
    <div class={`keldra-champ keldra-formulaire__champ${erreur ? " keldra-champ--erreur" : ""}`}>
      <div class="keldra-formulaire__entete-champ">
        <label class="keldra-champ__libelle keldra-formulaire__libelle" for={id} title={infobulleLibelle(champ, module, devise)}>
          {libelle}
          {champ.obligatoire && (
            <span class="keldra-formulaire__etoile" aria-hidden="true">
              {" *"}
            </span>
          )}
        </label>
        {aideVisible && (
          <span class="keldra-formulaire__marque-aide" title={aide} aria-hidden="true">
            ?
          </span>
        )}
      </div>
      {saisie()}
      {erreur ? (
        <p id={idErreur} class="keldra-champ__erreur">
          {erreur}
        </p>
      ) : (
        aideVisible && (
          <p id={idAide} class="keldra-champ__aide">
            {aide}
          </p>
        )
      )}
    </div>
  );
}
