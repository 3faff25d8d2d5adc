// The form that creates a collaborator account together with its first 15-minute invitation.
import { Bouton, CadreChamp, Carte } from "../../../composants";
import type { ChampsCollaborateur } from "./operationsEquipe";

export interface ChampsFormulaire extends ChampsCollaborateur {
  nomWifi: string;
}

export const ROLES_COLLABORATEUR: readonly [string, string][] = [
  ["gestionnaire", "Gestionnaire (écriture + suppression + audit)"],
  ["operateur", "Opérateur (saisie, sans suppression)"],
  ["lecteur", "Lecteur (consultation seule)"],
];

export interface ProprietesCarteCreation {
  champs: ChampsFormulaire;
  occupe: boolean;
  onChange: (champs: ChampsFormulaire) => void;
  onCreer: () => void;
}

const chiffres = (valeur: string) => valeur.replace(/\D/g, "").slice(0, 6);

export function CarteCreation({ champs, occupe, onChange, onCreer }: ProprietesCarteCreation) {
  const lier = (cle: keyof ChampsFormulaire, filtre: (v: string) => string = (v) => v) => ({
    value: champs[cle],
    onInput: (e: { currentTarget: HTMLInputElement | HTMLSelectElement }) => {
      const valeur = filtre(e.currentTarget.value);
      e.currentTarget.value = valeur;
      onChange({ ...champs, [cle]: valeur });
    },
  });
  return (
    <Carte titre="Créer un collaborateur & générer son invitation (15 min)" class="keldra-equipe__creation">
      <form
        class="keldra-equipe__grille"
        onSubmit={(e) => {
          e.preventDefault();
          onCreer();
        }}
      >
        <CadreChamp pour="keldra-equipe-nom" libelle="Nom complet *">
          <input id="keldra-equipe-nom" class="keldra-saisie" type="text" autoComplete="off" {...lier("nomComplet")} />
        </CadreChamp>
        <CadreChamp pour="keldra-equipe-identifiant" libelle="Identifiant *">
          <input id="keldra-equipe-identifiant" class="keldra-saisie" type="text" autoComplete="off" autoCapitalize="none" spellcheck={false} {...lier("identifiant")} />
        </CadreChamp>
        <CadreChamp pour="keldra-equipe-pin" libelle="PIN (6 chiffres) *">
          <input id="keldra-equipe-pin" class="keldra-saisie" type="password" inputMode="numeric" maxLength={6} autoComplete="new-password" {...lier("pin", chiffres)} />
        </CadreChamp>
        <CadreChamp pour="keldra-equipe-mdp" libelle="Mot de passe *">
          <input id="keldra-equipe-mdp" class="keldra-saisie" type="password" placeholder="6 caractères min." autoComplete="new-password" {...lier("motDePasse")} />
        </CadreChamp>
        <CadreChamp pour="keldra-equipe-whatsapp" libelle="N° WhatsApp" aide="Facultatif : l'invitation lui est envoyée sur ce numéro.">
          <input id="keldra-equipe-whatsapp" class="keldra-saisie" type="tel" inputMode="tel" autoComplete="off" {...lier("telephone")} />
        </CadreChamp>
        <CadreChamp pour="keldra-equipe-role" libelle="Rôle">
          <select id="keldra-equipe-role" class="keldra-saisie" {...lier("role")}>
            {ROLES_COLLABORATEUR.map(([role, libelle]) => (
              <option key={role} value={role}>
                {libelle}
              </option>
            ))}
          </select>
        </CadreChamp>
        <CadreChamp pour="keldra-equipe-wifi" libelle="Nom Wi-Fi">
          <input id="keldra-equipe-wifi" class="keldra-saisie" type="text" autoComplete="off" {...lier("nomWifi")} />
        </CadreChamp>
        <div class="keldra-equipe__envoi">
          <Bouton type="submit" variante="primaire" icone="equipe" disabled={occupe}>
            Créer collaborateur & invitation 15 min
          </Bouton>
        </div>
      </form>
    </Carte>
  );
}
