// What the main device shows once its accounts are read.
import type { Compte } from "../comptes/compte";
import { RAISONS_VERROUILLAGE } from "../verrouillage/surveillance";

export type DecisionDemarrage =
  | { etat: "assistant" }
  | { etat: "verrouille"; raison: string }
  | { etat: "deverrouille"; compte: Compte };

export function deciderDemarrage(comptes: readonly Compte[], marqueur: string): DecisionDemarrage {
  if (comptes.length === 0) return { etat: "assistant" };
  const compte = marqueur === "" ? undefined : comptes.find((c) => c.id === marqueur && c.actif);
  return compte ? { etat: "deverrouille", compte } : { etat: "verrouille", raison: RAISONS_VERROUILLAGE.demarrage };
}
