// Sending the sign-in. On a first access the initial PIN and password are checked with the main
// device before the new ones are derived, so that a typing slip costs two derivations, not four.
import type { AppelsEquipe, CorpsConnexion, ReponseServeur } from "./contrat";
import { corpsSansNouveauxAcces, nouveauxAcces, type Derivateur, type EntreeConnexion } from "./corps";
import { attendNouveauxAcces, lireConnexion } from "./reponses";
import type { Verdict } from "./saisie";

export async function envoyerConnexion(
  entree: EntreeConnexion,
  connexion: AppelsEquipe["connexion"],
  derivateur: Derivateur = {},
  tirerSel?: () => string,
): Promise<Verdict<{ reponse: ReponseServeur }>> {
  // A call that rejects is a main device that did not answer.
  const envoyer = (corps: CorpsConnexion) => connexion(corps).catch(() => null);
  try {
    const corps = await corpsSansNouveauxAcces(entree, derivateur);
    const premierEssai = await envoyer(corps);
    if (!entree.compte.premierAcces || !attendNouveauxAcces(premierEssai)) return lireConnexion(premierEssai);
    return lireConnexion(await envoyer({ ...corps, ...(await nouveauxAcces(entree.secrets, derivateur, tirerSel)) }));
  } catch (e) {
    // The hash itself failed: a salt that is not hex.
    return { ok: false, message: e instanceof Error ? e.message : String(e) };
  }
}
