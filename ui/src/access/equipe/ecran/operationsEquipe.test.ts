// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from "vitest";
import { retirerHoteFactice } from "../../../bridge/hoteFactice";
import { creerPartage } from "../../../collab/partage";
import { installerServeurFactice, URL_SERVEUR } from "../../../collab/partage/serveurFactice";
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
    minuterie: () => () => undefined,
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

afterEach(retirerHoteFactice);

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

describe("invitations lead to the Wi-Fi server", () => {
  const INVITER: [string, (ctx: ContexteEquipe) => Promise<{ ok: boolean; message: string }>][] = [
    ["creation", (ctx) => creerCollaborateur(ctx, { ...CHAMPS, telephone: "+242 " })],
    ["invitation", (ctx) => inviterCompte(ctx, { ...COLLABORATEUR, telephone_whatsapp: "+242 " })],
  ];

  it.each(INVITER)("%s: starts sharing first and says so; the link is the server's, a number left at its prefix is none", async (_nom, operation) => {
    installerServeurFactice();
    const { ctx } = await contexte("proprietaire");
    const issue = await operation(ctx);
    const [invitation] = ctx.partage.invitations.value;
    expect(issue.ok).toBe(true);
    expect(issue.message).toMatch(new RegExp(`^Partage Wi-Fi local activé sur ${URL_SERVEUR} pour cette invitation\\. \\S.*${invitation?.code}`));
    expect(invitation).toMatchObject({ lien_local: `${URL_SERVEUR}/rejoindre-equipe?invite=${invitation?.code}`, telephone_whatsapp: "" });
    expect(ctx.partage.invitationAffichee.value).toEqual(invitation);

    const suivante = await inviterCompte(ctx, COLLABORATEUR);
    expect(suivante.message).toBe(`Nouvelle invitation 15 minutes générée pour ${COLLABORATEUR.nom_complet} : code ${ctx.partage.invitations.value[0]?.code}.`);
  });

  it("stores the collaborator's number empty when left at the country prefix", async () => {
    installerServeurFactice();
    const { store, ctx } = await contexte("proprietaire");
    expect((await creerCollaborateur(ctx, { ...CHAMPS, telephone: " +242 " })).ok).toBe(true);
    expect(valeur(await store.listerComptes()).find((c) => c.identifiant === "koffi")?.["telephone_whatsapp"]).toBe("");
  });

  it.each(INVITER)("%s: refused with the start error when sharing cannot start, nothing stored", async (_nom, operation) => {
    const { serveur } = installerServeurFactice();
    serveur.refusDemarrage = "Le port 47820 est déjà utilisé par un autre programme.";
    const { store, ctx } = await contexte("proprietaire");
    const avant = await instantane(store);
    expect(await operation(ctx)).toEqual({ ok: false, message: "Activez d'abord le partage Wi-Fi : Le port 47820 est déjà utilisé par un autre programme." });
    expect(await instantane(store)).toEqual(avant);
    expect(ctx.partage.invitationAffichee.value).toBeNull();
  });
});
