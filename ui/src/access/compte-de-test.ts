// An account of a given role for tests of the screens and operations that check rights
// (kept out of the index: it never reaches the bundle).

import type { Compte } from "./index";

export const compteDeTest = (role: string): Compte => ({
  id: `id-${role}`,
  identifiant: role,
  nom_affiche: role,
  nom_complet: role,
  role,
  sel_hex: "",
  pin_hash_hex: "",
  actif: true,
  cree_le: "",
});
