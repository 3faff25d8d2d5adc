import { describe, expect, it } from "vitest";
import { magasinMemoire } from "../../workspace/shell/preferences/magasin-de-test";
import { CLE_JETON, creerAppels } from "./appels";
import { lireReponseMutation, lireReponseSnapshot, MESSAGE_RESEAU_MUTATION, MESSAGE_RESEAU_SNAPSHOT } from "./reponses";
import { serveurDeTest } from "./serveur-de-test";

describe("reading the server's status codes", () => {
  it.each([
    [401, { ok: false, erreur: "Session révoquée par le Propriétaire." }, { ok: false, revoque: true, erreur: "Session révoquée par le Propriétaire." }],
    [401, {}, { ok: false, revoque: true, erreur: "Session expirée ou révoquée par le Propriétaire." }],
    [403, { ok: false }, { ok: false, revoque: true, erreur: "Session expirée ou révoquée par le Propriétaire." }],
    [200, { ok: true, revision: 4 }, { ok: true, revision: 4 }],
    [500, { ok: false, erreur: "Erreur interne du serveur Wi-Fi local." }, { ok: false, erreur: "Erreur interne du serveur Wi-Fi local." }],
    [200, null, { ok: false, erreur: MESSAGE_RESEAU_SNAPSHOT }],
  ])("snapshot %i %j", (statut, corps, attendu) => {
    expect(lireReponseSnapshot(statut, corps)).toEqual(attendu);
  });

  const courant = { id: "a1", version_enregistrement: 5 };
  it.each([
    [401, {}, { ok: false, revoque: true, erreur: "Session révoquée ou expirée." }],
    [401, { erreur: "Session révoquée par le Propriétaire." }, { ok: false, revoque: true, erreur: "Session révoquée par le Propriétaire." }],
    [403, {}, { ok: false, erreur: "Action refusée pour votre rôle." }],
    [403, { erreur: "Rôle Lecteur : accès strictement en lecture seule." }, { ok: false, erreur: "Rôle Lecteur : accès strictement en lecture seule." }],
    [409, { current: courant, revision: 9 }, { ok: false, conflit: true, current: courant, revision: 9, erreur: "Conflit de version." }],
    [400, { ok: false, erreur: "Type de mutation inconnu." }, { ok: false, erreur: "Type de mutation inconnu." }],
    [200, { ok: true, idempotent: true, revision: 3 }, { ok: true, idempotent: true, revision: 3 }],
    [0, null, { ok: false, horsLigne: true, erreur: MESSAGE_RESEAU_MUTATION }],
  ])("mutation %i %j", (statut, corps, attendu) => {
    expect(lireReponseMutation(statut, corps)).toEqual(attendu);
  });
});

describe("the calls to the main device", () => {
  it("signs in, keeps the token for this tab and sends it as a bearer", async () => {
    const session = magasinMemoire();
    const serveur = serveurDeTest((r) =>
      r.chemin === "/api/wifi/login" ? { statut: 200, corps: { ok: true, token: "ab12", compte: { id: "c1" } } } : { statut: 200, corps: { ok: true } },
    );
    const appels = creerAppels(serveur.recuperer, session);
    await appels.connexion({
      identifiant: "  Caisse ",
      pin_hash_hex: "aa",
      mot_de_passe_hash_hex: "",
      code_invite: "",
      nouveau_sel_hex: "",
      nouveau_pin_hash_hex: "",
      nouveau_mdp_hash_hex: "",
      device_label: "iPhone / iPad",
    });
    expect(serveur.requetes[0]?.corps).toMatchObject({ identifiant: "caisse", pin_hash_hex: "aa" });
    expect(session.lire(CLE_JETON)).toBe("ab12");

    await appels.snapshot(appels.jetonStocke());
    await appels.mutate("ab12", { type: "delete", table: "t", op_uuid: "o", id: "x" }, false);
    const [, snapshot, mutation] = serveur.requetes;
    expect(snapshot?.entetes.Authorization).toBe("Bearer ab12");
    expect(snapshot?.cache).toBe("no-store");
    expect(mutation?.entetes.Authorization).toBe("Bearer ab12");
    expect(mutation?.corps).toEqual({ type: "delete", table: "t", op_uuid: "o", id: "x", force: false });

    await appels.deconnexion("ab12");
    expect(session.lire(CLE_JETON)).toBe("");
    expect(serveur.vers("/api/wifi/logout")[0]?.entetes.Authorization).toBe("Bearer ab12");
  });

  it("names the snapshot it holds, gives its revision as written, and reads a 304 as unchanged for that session only", async () => {
    const serveur = serveurDeTest((r) =>
      r.entetes["If-None-Match"] === '"e1"' ? { statut: 304, corps: null } : { statut: 200, corps: { ok: true, revision: 4, tables: {} }, etag: '"e1"' },
    );
    const appels = creerAppels(serveur.recuperer, magasinMemoire());
    expect(await appels.snapshot("ab12")).toEqual({ ok: true, revision: "4", tables: {} });
    expect(await appels.snapshot("ab12")).toEqual({ ok: true, inchange: true });
    expect(serveur.requetes[1]?.entetes["If-None-Match"]).toBe('"e1"');
    // Another session never inherits the tag: its first read is whole.
    expect(await appels.snapshot("cd34")).toMatchObject({ ok: true, revision: "4" });
    expect(serveur.requetes[2]?.entetes["If-None-Match"]).toBeUndefined();
    // A refused read forgets the tag.
    serveur.repondre(() => ({ statut: 401, corps: {} }));
    await appels.snapshot("cd34");
    serveur.repondre(() => ({ statut: 200, corps: { ok: true } }));
    await appels.snapshot("cd34");
    expect(serveur.requetes[4]?.entetes["If-None-Match"]).toBeUndefined();
  });

  it("keeps no token from a refused sign-in", async () => {
    const session = magasinMemoire();
    const serveur = serveurDeTest(() => ({ statut: 401, corps: { ok: false, erreur: "Code PIN incorrect." } }));
    const reponse = await creerAppels(serveur.recuperer, session).connexion({
      identifiant: "caisse",
      pin_hash_hex: "",
      mot_de_passe_hash_hex: "",
      code_invite: "",
      nouveau_sel_hex: "",
      nouveau_pin_hash_hex: "",
      nouveau_mdp_hash_hex: "",
      device_label: "",
    });
    expect(reponse).toEqual({ ok: false, erreur: "Code PIN incorrect." });
    expect(session.contenu.size).toBe(0);
  });

  it("asks the salt of the identifier lower-cased and encoded, and joins with the trimmed code", async () => {
    const serveur = serveurDeTest(() => ({ statut: 200, corps: { ok: true } }));
    const appels = creerAppels(serveur.recuperer, magasinMemoire());
    await appels.sel(" Éva&Co ");
    await appels.rejoindre(" 042917 ", "Navigateur collaborateur");
    expect(serveur.requetes[0]?.chemin).toBe("/api/wifi/salt?identifiant=%C3%A9va%26co");
    expect(serveur.requetes[0]?.cache).toBe("no-store");
    expect(serveur.requetes[1]?.corps).toEqual({ code: "042917", device_label: "Navigateur collaborateur" });
  });

  it("answers null to the join screen when the main device is out of reach, and logs out anyway", async () => {
    const session = magasinMemoire({ [CLE_JETON]: "ab12" });
    const appels = creerAppels(serveurDeTest(() => "reseau").recuperer, session);
    expect(await appels.rejoindre("042917", "x")).toBeNull();
    expect(await appels.snapshot("ab12")).toEqual({ ok: false, erreur: MESSAGE_RESEAU_SNAPSHOT });
    await appels.deconnexion("ab12");
    expect(session.lire(CLE_JETON)).toBe("");
  });
});
