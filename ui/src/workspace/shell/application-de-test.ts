// An application started on a test store with its owner "patron" signed in (PIN 246810), as the
// screens' tests find it after the first start.
import { CLE_MARQUEUR, hacherSecret, nouveauSel } from "../../access";
import type { MagasinTexte, Store } from "../../data";
import { valeur } from "../../data/store-de-test";
import { creerApplication, type Application } from "./application";
import { magasinMemoire } from "./preferences/magasin-de-test";

export const PIN_PROPRIETAIRE = "246810";

export async function applicationProprietaire(
  store: Store,
  { nomComplet = "Patron", preferences = magasinMemoire() }: { nomComplet?: string; preferences?: MagasinTexte } = {},
): Promise<Application> {
  const sel = nouveauSel();
  const pin_hash_hex = await hacherSecret(PIN_PROPRIETAIRE, sel);
  valeur(
    await store.enregistrerCompte({ id: "patron", identifiant: "patron", nom_affiche: "patron", nom_complet: nomComplet, role: "proprietaire", sel_hex: sel, pin_hash_hex, actif: true, cree_le: "" }),
  );
  const application = creerApplication({
    ouvrirStore: async () => ({ ok: true, valeur: store }),
    preferences,
    session: magasinMemoire({ [CLE_MARQUEUR]: "patron" }),
    fenetre: window,
  });
  await application.demarrer();
  return application;
}
