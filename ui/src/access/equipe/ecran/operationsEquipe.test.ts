import { describe, expect, it } from "vitest";
import { creerPartage } from "../../../collab/partage";
import { PROFIL_STRUCTURE_DEFAUT, type Store } from "../../../data";
import { storeDeTest, valeur } from "../../../data/store-de-test";
import { compteDeTest } from "../../compte-de-test";
import { droitsDe } from "../../comptes/droits";
import { creerInvitation } from "../invitation";
import {
  basculerCompte,
  creerCollaborateur,
  inviterCompte,
  MESSAGE_PROPRIETAIRE_IRREVOCABLE,
  MESSAGE_SANS_COMPTE_EQUIPE,
  refusEquipe,
  validerCodeSaisi,
  type ContexteEquipe,
} from "./operationsEquipe";

const COLLABORATEUR = { ...compteDeTest("operateur"), identifiant: "awa" };
const CHAMPS = { nomComplet: "Koffi", identifiant: "koffi", pin: "123456", motDePasse: "secret1", telephone: "", role: "operateur" };

async function contexte(role: string | null) {
  const { store } = await storeDeTest();
  valeur(await store.enregistrerCompte(COLLABORATEUR));
  const partage = creerPartage({
    store: () => ({ ok: true, valeur: store }),
    utilisateur: () => null,
    structure: () => PROFIL_STRUCTURE_DEFAUT,
    recompter: () => undefined,
    comptesModifies: () => undefined,
    horloge: () => 0,
  });
  valeur(await partage.enregistrerInvitations([creerInvitation(COLLABORATEUR, "http://x", 0, "042917")]));
  const ctx: ContexteEquipe = {
    store: { ok: true, valeur: store },
    compte: role === null ? null : compteDeTest(role),
    droits: droitsDe(role),
    comptes: [COLLABORATEUR],
    partage,
    rechargerComptes: async () => undefined,
    hacher: async (secret) => `h-${secret}`,
  };
  return { store, ctx };
}

const instantane = async (store: Store) => ({
  comptes: valeur(await store.listerComptes()),
  invitations: valeur(await store.lireMeta("invitations_equipe")),
  journal: valeur(await store.latest()),
});

const OPERATIONS: [string, (ctx: ContexteEquipe) => Promise<{ ok: boolean; message: string }>][] = [
  ["creation", (ctx) => creerCollaborateur(ctx, CHAMPS)],
  ["invitation", (ctx) => inviterCompte(ctx, COLLABORATEUR)],
  ["code check", (ctx) => validerCodeSaisi(ctx, "042917")],
  ["revocation", (ctx) => basculerCompte(ctx, COLLABORATEUR)],
];

describe("team operations re-check the right when they run", () => {
  it.each(OPERATIONS)("%s: refused to a manager and without an unlocked account, nothing written", async (_nom, operation) => {
    for (const [role, message] of [
      ["gestionnaire", refusEquipe("gestionnaire")],
      [null, MESSAGE_SANS_COMPTE_EQUIPE],
    ] as const) {
      const { store, ctx } = await contexte(role);
      const avant = await instantane(store);
      expect(await operation(ctx)).toEqual({ ok: false, message });
      expect(await instantane(store)).toEqual(avant);
    }
  });

  it("never revokes the owner", async () => {
    const { store, ctx } = await contexte("proprietaire");
    const proprietaire = valeur(await store.enregistrerCompte(compteDeTest("proprietaire")));
    expect(await basculerCompte(ctx, proprietaire)).toEqual({ ok: false, message: MESSAGE_PROPRIETAIRE_IRREVOCABLE });
    expect(valeur(await store.listerComptes()).find((c) => c.id === proprietaire.id)?.actif).toBe(true);
  });
});
