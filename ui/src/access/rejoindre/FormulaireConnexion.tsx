// The sign-in tab of the join screen: identifier, password and PIN, and on a first access the
// personal password and PIN that replace the initial ones.
import { Bouton, CadreChamp } from "../../composants";
import { ChampPin } from "../ecrans/ChampPin";
import { LigneErreur } from "./LigneErreur";
import type { Secrets } from "./saisie";
import { FormulaireRejoindre } from "./FormulaireRejoindre";

export interface ProprietesFormulaireConnexion {
  /** The collaborator's name, known after an invitation. */
  nom: string;
  identifiant: string;
  /** An identifier that came with the invitation cannot be changed. */
  identifiantInvite: boolean;
  surIdentifiant(identifiant: string): void;
  aMotDePasse: boolean;
  premierAcces: boolean;
  secrets: Secrets;
  surSecret(champ: keyof Secrets, valeur: string): void;
  erreur: string;
  occupe: boolean;
  /** The derivation under way, while the sign-in runs. */
  progression: string;
  surEnvoyer(): void;
}

const id = (nomChamp: string) => `keldra-rejoindre-${nomChamp}`;

export function FormulaireConnexion(p: ProprietesFormulaireConnexion) {
  const champMotDePasse = (nomChamp: string, libelle: string, champ: keyof Secrets, auto: string) => (
    <CadreChamp pour={id(nomChamp)} libelle={libelle}>
      <input
        id={id(nomChamp)}
        class="keldra-saisie"
        type="password"
        autoComplete={auto}
        value={p.secrets[champ]}
        disabled={p.occupe}
        onInput={(e) => p.surSecret(champ, e.currentTarget.value)}
      />
    </CadreChamp>
  );
  const champPin = (nomChamp: string, libelle: string, champ: keyof Secrets) => (
    <CadreChamp pour={id(nomChamp)} libelle={libelle}>
      <ChampPin id={id(nomChamp)} valeur={p.secrets[champ]} onChange={(valeur) => p.surSecret(champ, valeur)} desactive={p.occupe} placeholder="••••••" />
    </CadreChamp>
  );

  return (
    <FormulaireRejoindre surEnvoyer={p.surEnvoyer}>
      {p.nom && (
        <p class="keldra-rejoindre__collaborateur">
          Collaborateur : <strong>{p.nom}</strong>
        </p>
      )}
      <CadreChamp pour={id("identifiant")} libelle="Identifiant collaborateur *">
        <input
          id={id("identifiant")}
          class="keldra-saisie"
          type="text"
          autoComplete="username"
          autoCapitalize="none"
          spellcheck={false}
          readOnly={p.identifiantInvite}
          value={p.identifiant}
          disabled={p.occupe}
          onInput={(e) => p.surIdentifiant(e.currentTarget.value)}
        />
      </CadreChamp>
      {p.aMotDePasse &&
        champMotDePasse(
          "mot-de-passe",
          p.premierAcces ? "Mot de passe initial (remis par le Propriétaire) *" : "Mot de passe personnel *",
          "motDePasse",
          "current-password",
        )}
      {champPin("pin", p.premierAcces ? "Code PIN initial à 6 chiffres *" : "Code PIN personnel à 6 chiffres *", "pin")}
      {p.premierAcces && (
        <fieldset class="keldra-rejoindre__premier-acces">
          <legend>Premier accès — Personnalisation obligatoire</legend>
          {champMotDePasse("nouveau-mdp", "Nouveau mot de passe personnel (6+ car.) *", "nouveauMdp", "new-password")}
          {champMotDePasse("confirmation-mdp", "Confirmer le nouveau mot de passe *", "confirmationMdp", "new-password")}
          {champPin("nouveau-pin", "Nouveau PIN (6 chiffres) *", "nouveauPin")}
          {champPin("confirmation-pin", "Confirmer le nouveau PIN *", "confirmationPin")}
        </fieldset>
      )}
      <LigneErreur message={p.erreur} />
      <Bouton type="submit" variante="primaire" taille="grande" pleineLargeur disabled={p.occupe}>
        {p.occupe ? "Authentification sécurisée..." : p.premierAcces ? "Enregistrer mes accès et ouvrir l'application" : "Se connecter à l'équipe"}
      </Bouton>
      {p.occupe && p.progression && (
        <p class="keldra-rejoindre__progression" role="status" aria-live="polite">
          {p.progression}
        </p>
      )}
    </FormulaireRejoindre>
  );
}
