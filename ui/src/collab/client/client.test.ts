import { beforeEach, describe, expect, it } from "vitest";
import type { Enregistrement } from "../../data";
import { creerFileConflits } from "../../safety/conflits";
import { magasinMemoire } from "../../workspace/shell/preferences/magasin-de-test";
import { CLE_JETON, type Recuperer } from "./appels";
import { creerClient } from "./client";
import type { MutationEnFile } from "./fileHorsLigne";
import { CLE_FILE_ANCIENNE, CLE_FILES, fileDe, lireFiles } from "./filesParCompte";
import { MESSAGES } from "./messages";
import type { ResultatMutation } from "./mutation";
import { minuteriesDeTest, pageDeTest, serveurDeTest, type Gestionnaire, type RequeteEnregistree, type Reponse } from "./serveur-de-test";

const TABLE = "abonnes_salle_fitness";
const fiche = (id: string, version = 1, nom = id): Enregistrement =>
  ({ id, nom, op_uuid: `op-${id}-${version}`, version_enregistrement: version, cree_le: "", modifie_le: "", est_exemple: false, est_formation: false }) as Enregistrement;
const compte = { id: "c1", identifiant: "caisse", nom_complet: "Awa Caisse", role: "operateur", actif: true };
const TARIFS = { "Mensuel Muscu + Cardio": { prix: 17000, mois: 1 } };
const snapshot = (fiches: Enregistrement[]) => ({
  statut: 200,
  corps: { ok: true, revision: 3, structure: { nomOrganisme: "Salle Atlas" }, parametres: { tarifs_formules: TARIFS }, compte, tables: { [TABLE]: fiches }, tombstones: [] },
});

/** Snapshots answer `fiches`; mutations go to `mutation` (accepted by default). */
function routes(fiches: Enregistrement[], mutation: (r: RequeteEnregistree) => Reponse = (r) => ({ statut: 200, corps: { ok: true, record: r.corps?.record, revision: 4 } })): Gestionnaire {
  return (r) => {
    if (r.chemin === "/api/wifi/snapshot") return snapshot(fiches);
    if (r.chemin === "/api/wifi/mutate") return mutation(r);
    return { statut: 200, corps: { ok: true } };
  };
}

/** `file`: the queue this phone keeps for the account of `compte`. */
const fileStockee = (file: MutationEnFile[]) => ({ [CLE_FILES]: JSON.stringify([{ appareil: "", compte_id: compte.id, nom: compte.nom_complet, mutations: file }]) });
const fileDeAwa = (preferences: ReturnType<typeof magasinMemoire>) => fileDe(lireFiles(preferences), { appareil: "", compte_id: compte.id, nom: "" });

interface OptionsMontage {
  file?: MutationEnFile[];
  gestionnaire: Gestionnaire;
  jeton?: string;
  preferences?: ReturnType<typeof magasinMemoire>;
  /** Stands between the client and the fake server, to hold an answer back. */
  envelopper?: (recuperer: Recuperer) => Recuperer;
}

function monter(options: OptionsMontage) {
  const session = magasinMemoire(options.jeton === undefined ? {} : { [CLE_JETON]: options.jeton });
  const preferences = options.preferences ?? magasinMemoire(options.file ? fileStockee(options.file) : {});
  const serveur = serveurDeTest(options.gestionnaire);
  const minuteries = minuteriesDeTest();
  const page = pageDeTest();
  const conflits = creerFileConflits();
  const recuperer = options.envelopper ? options.envelopper(serveur.recuperer) : serveur.recuperer;
  const client = creerClient({ recuperer, session, preferences, maintenant: minuteries.maintenant, repeter: minuteries.repeter, page, conflits });
  return { client, serveur, minuteries, page, conflits, session, preferences };
}

const enFile = (op: string, record: Enregistrement, base_version?: number): MutationEnFile => ({
  op_uuid: op,
  type: "upsert",
  table: TABLE,
  record,
  ...(base_version === undefined ? {} : { base_version }),
  cree_le: "2026-01-05T08:00:00.000Z",
});

/** Lets the answers of the fake server, all immediate, come back. */
const attendre = () => new Promise((r) => setTimeout(r, 0));

describe("the collaborator client's session", () => {
  it("goes on with the token kept by the tab, the queue laid over the server's tables", async () => {
    const { client } = monter({ jeton: "t1", gestionnaire: routes([fiche("a"), fiche("b")]), file: [enFile("o1", fiche("n"))] });
    await client.demarrer();
    expect(client.compte.value?.nom_complet).toBe("Awa Caisse");
    expect(client.structure.value.nomOrganisme).toBe("Salle Atlas");
    expect(client.parametres.value).toEqual({ tarifs_formules: TARIFS });
    expect(client.tables.value[TABLE]?.map((e) => e.id)).toEqual(["n", "a", "b"]);
  });

  it("hands the screens new tables only when the revision or the queue moved", async () => {
    const { client, serveur } = monter({ jeton: "t1", gestionnaire: routes([fiche("a")]) });
    await client.demarrer();
    const lues = client.tables.value;
    await client.rafraichir();
    expect(client.tables.value).toBe(lues);
    serveur.repondre((r) => (r.chemin === "/api/wifi/snapshot" ? { statut: 200, corps: { ...snapshot([fiche("b")]).corps, revision: 4 } } : "reseau"));
    await client.rafraichir();
    expect(client.tables.value[TABLE]?.map((e) => e.id)).toEqual(["b"]);
  });

  // Read as JavaScript numbers, the first two pairs are one same value and the new tables never show.
  it.each([
    ["9007199254740992", "9007199254740993"],
    ["9007199254740995", "9007199254740996"],
    ["9007199254740993", "9007199254740994"],
  ])("sees the new tables of revision %s then %s, past 2^53", async (avant, apres) => {
    const brut = (revision: string, fiches: Enregistrement[]) =>
      `{"compte":${JSON.stringify(compte)},"ok":true,"revision":${revision},"structure":{},"tables":${JSON.stringify({ [TABLE]: fiches })},"tombstones":[]}`;
    const { client, serveur } = monter({ jeton: "t1", gestionnaire: () => ({ statut: 200, corps: brut(avant, [fiche("a")]) }) });
    await client.demarrer();
    await client.rafraichir();
    expect(client.tables.value[TABLE]?.map((e) => e.id)).toEqual(["a"]);
    serveur.repondre(() => ({ statut: 200, corps: brut(apres, [fiche("b")]) }));
    await client.rafraichir();
    expect(client.tables.value[TABLE]?.map((e) => e.id)).toEqual(["b"]);
  });

  it("forgets a token the server refuses and tells why", async () => {
    const { client, session } = monter({ jeton: "t1", gestionnaire: () => ({ statut: 401, corps: { ok: false, erreur: "Session inconnue ou expirée." } }) });
    await client.demarrer();
    expect(client.compte.value).toBeNull();
    expect(session.lire(CLE_JETON)).toBe("");
    expect(client.message.value).toBe("Session inconnue ou expirée.");
  });

  it("sends a revoked collaborator back to the join screen at the next cycle, keeping the queue", async () => {
    const queue = [enFile("o1", fiche("a"))];
    const { client, serveur, minuteries, session } = monter({ jeton: "t1", gestionnaire: routes([]) });
    await client.demarrer();
    serveur.repondre(() => ({ statut: 401, corps: { ok: false, erreur: "Session révoquée par le Propriétaire." } }));
    minuteries.avancer(4000);
    await attendre();
    expect(client.compte.value).toBeNull();
    expect(client.message.value).toBe("Session révoquée par le Propriétaire.");
    expect(session.lire(CLE_JETON)).toBe("");
    expect(client.tables.value[TABLE]).toEqual([]);
    expect(minuteries.actives()).toBe(0);

    const second = monter({ jeton: "t1", gestionnaire: routes([]), file: queue });
    await second.client.demarrer();
    second.serveur.repondre(() => ({ statut: 401, corps: { ok: false } }));
    await second.client.synchroniser();
    expect(second.client.message.value).toBe("Session révoquée ou expirée.");
    expect(second.client.file.value).toEqual(queue);
  });
});

describe("sending the offline queue", () => {
  it("keeps the change that met no network and every one after it", async () => {
    const file = [enFile("o1", fiche("a")), enFile("o2", fiche("b")), enFile("o3", fiche("c"))];
    const { client, serveur, preferences } = monter({ jeton: "t1", file, gestionnaire: routes([], (r) => (r.corps?.op_uuid === "o2" ? "reseau" : { statut: 200, corps: { ok: true } })) });
    await client.demarrer();
    await client.synchroniser();
    expect(serveur.vers("/api/wifi/mutate").map((r) => r.corps?.op_uuid)).toEqual(["o1", "o2"]);
    expect(client.file.value.map((m) => m.op_uuid)).toEqual(["o2", "o3"]);
    expect(fileDeAwa(preferences).map((m) => m.op_uuid)).toEqual(["o2", "o3"]);
    expect(client.enLigne.value).toBe(false);
  });

  it("lets a record edited again while its older version is on the way replace it, on the same base", async () => {
    let liberer = () => {};
    const { client } = monter({
      jeton: "t1",
      file: [enFile("o1", fiche("a", 4, "première"), 3)],
      gestionnaire: routes([fiche("a", 3)], () => "reseau"),
      envelopper: (recuperer) => async (adresse, init) => {
        if (typeof init?.body === "string" && init.body.includes('"op_uuid":"o1"')) await new Promise<void>((r) => (liberer = r));
        return recuperer(adresse, init);
      },
    });
    await client.demarrer();
    const envoi = client.synchroniser();
    await client.soumettre({ type: "upsert", table: TABLE, record: { ...fiche("a", 5, "seconde"), op_uuid: "o2" }, base_version: 4 });
    liberer();
    await envoi;
    expect(client.file.value).toMatchObject([{ op_uuid: "o2", base_version: 3, record: { nom: "seconde" } }]);
    expect(client.file.value).toHaveLength(1);
  });

  it("empties once every change is answered, refused ones included, and refreshes", async () => {
    const file = [enFile("o1", fiche("a")), enFile("o2", fiche("b"))];
    const { client, serveur } = monter({
      jeton: "t1",
      file,
      gestionnaire: routes([fiche("a")], (r) => (r.corps?.op_uuid === "o2" ? { statut: 403, corps: { ok: false, erreur: "Rôle Lecteur : accès strictement en lecture seule." } } : { statut: 200, corps: { ok: true } })),
    });
    await client.demarrer();
    const avant = serveur.vers("/api/wifi/snapshot").length;
    await client.synchroniser();
    expect(client.file.value).toEqual([]);
    expect(serveur.vers("/api/wifi/snapshot").length).toBe(avant + 1);
    expect(client.tables.value[TABLE]?.map((e) => e.id)).toEqual(["a"]);
  });

  it("turns a 409 into a Wi-Fi conflict; keeping the local version sends it again with force", async () => {
    const courant = fiche("a", 5, "version du maître");
    const local = fiche("a", 4, "ma version");
    const { client, serveur, conflits } = monter({
      jeton: "t1",
      file: [enFile("o1", local, 3), enFile("o2", fiche("b"))],
      gestionnaire: routes([courant], (r) =>
        r.corps?.op_uuid === "o1" ? { statut: 409, corps: { ok: false, conflit: true, current: courant, revision: 8 } } : { statut: 200, corps: { ok: true } },
      ),
    });
    await client.demarrer();
    await client.synchroniser();
    expect(client.file.value).toEqual([]);
    expect(conflits.conflits.value).toEqual([{ id: "a", table: TABLE, local, distant: courant, source: "wifi" }]);

    const conflit = conflits.conflits.value[0]!;
    expect(await client.resoudreConflit(conflit, "local")).toBe(true);
    const renvoi = serveur.vers("/api/wifi/mutate").at(-1)?.corps;
    expect(renvoi).toMatchObject({ type: "upsert", table: TABLE, record: local, base_version: 5, force: true });
    expect(renvoi?.op_uuid).not.toBe("o1");
  });

  it.each([
    ["local", 1],
    ["distant", 0],
  ] as const)("settling with the %s version drops the waiting versions of the record", async (choix, envois) => {
    const courant = fiche("a", 5);
    const { client, serveur } = monter({ jeton: "t1", gestionnaire: routes([courant], () => "reseau"), file: [enFile("o1", fiche("a", 4)), enFile("o2", fiche("b"))] });
    await client.demarrer();
    serveur.repondre(routes([courant]));
    const conflit = { id: "a", table: TABLE, local: fiche("a", 4), distant: courant, source: "wifi" as const };
    const avant = serveur.vers("/api/wifi/mutate").length;
    expect(await client.resoudreConflit(conflit, choix)).toBe(true);
    expect(serveur.vers("/api/wifi/mutate").length - avant).toBe(envois);
    expect(client.file.value.map((m) => m.op_uuid)).toEqual(["o2"]);
  });

  it("keeps the conflict open while the local version cannot reach the main device", async () => {
    const { client, serveur } = monter({ jeton: "t1", gestionnaire: routes([fiche("a", 5)]), file: [enFile("o1", fiche("a", 4))] });
    await client.demarrer();
    serveur.repondre(() => "reseau");
    const conflit = { id: "a", table: TABLE, local: fiche("a", 4), distant: fiche("a", 5), source: "wifi" as const };
    expect(await client.resoudreConflit(conflit, "local")).toBe(false);
    expect(client.file.value.map((m) => m.op_uuid)).toEqual(["o1"]);
  });
});

describe("the mutation operation", () => {
  const courant = fiche("a", 5);
  const cas: Array<[string, Reponse, ResultatMutation, number]> = [
    ["accepted", { statut: 200, corps: { ok: true, record: fiche("a", 6), revision: 4 } }, { ok: true, message: "", record: fiche("a", 6) }, 0],
    ["out of reach", "reseau", { ok: true, horsLigne: true, message: MESSAGES.horsLigne, record: fiche("a", 2) }, 1],
    ["in conflict", { statut: 409, corps: { ok: false, conflit: true, current: courant } }, { ok: false, conflit: true, message: MESSAGES.conflit }, 0],
    ["refused for the role", { statut: 403, corps: { ok: false, erreur: "Rôle Lecteur : accès strictement en lecture seule." } }, { ok: false, message: "Rôle Lecteur : accès strictement en lecture seule." }, 0],
    ["refused without a message", { statut: 400, corps: { ok: false } }, { ok: false, message: MESSAGES.refus }, 0],
    ["revoked", { statut: 401, corps: { ok: false, erreur: "Session révoquée par le Propriétaire." } }, { ok: false, message: "Session révoquée par le Propriétaire." }, 0],
  ];
  it.each(cas)("%s", async (_cas, reponse, attendu, enAttente) => {
    const { client, serveur, conflits } = monter({ jeton: "t1", gestionnaire: routes([fiche("a")]) });
    await client.demarrer();
    serveur.repondre(routes([fiche("a")], () => reponse));
    const resultat = await client.soumettre({ type: "upsert", table: TABLE, record: fiche("a", 2), base_version: 1 });
    expect(resultat).toEqual(attendu);
    expect(client.file.value).toHaveLength(enAttente);
    expect(conflits.conflits.value).toHaveLength(attendu.conflit ? 1 : 0);
  });

  it("shows an offline change at once and counts it; a second one under the same operation replaces it", async () => {
    const { client, serveur } = monter({ jeton: "t1", gestionnaire: routes([fiche("a")]) });
    await client.demarrer();
    serveur.repondre(() => "reseau");
    await client.soumettre({ type: "upsert", table: TABLE, record: { ...fiche("n"), op_uuid: "op-n" } });
    await client.soumettre({ type: "upsert", table: TABLE, record: { ...fiche("n", 1, "corrigé"), op_uuid: "op-n" } });
    await client.soumettre({ type: "delete", table: TABLE, id: "a" });
    expect(client.enLigne.value).toBe(false);
    expect(client.file.value.map((m) => m.type)).toEqual(["upsert", "delete"]);
    expect(client.tables.value[TABLE]?.map((e) => String(e.nom))).toEqual(["corrigé"]);
    expect(client.enAttente("op-n")).toBe(true);
  });

  // A phone that saw version 3 edits the record twice offline while a colleague saves version 4.
  it.each([
    ["sent with the queue", false],
    ["the second edit sent at once, the network back", true],
  ])("a record edited twice offline meets the colleague's version as a conflict: %s", async (_cas, secondeEnLigne) => {
    let stockee = fiche("a", 3, "vue par le téléphone");
    let joignable = true;
    const { client, serveur, conflits } = monter({
      jeton: "t1",
      gestionnaire: (r) => {
        if (!joignable) return "reseau";
        if (r.chemin === "/api/wifi/snapshot") return snapshot([stockee]);
        if (r.chemin !== "/api/wifi/mutate") return { statut: 200, corps: { ok: true } };
        const base = r.corps?.base_version;
        if (typeof base === "number" && base < stockee.version_enregistrement) return { statut: 409, corps: { ok: false, conflit: true, current: stockee } };
        stockee = { ...(r.corps?.record as Enregistrement), version_enregistrement: Math.max(stockee.version_enregistrement, Number(base ?? 0)) + 1 };
        return { statut: 200, corps: { ok: true, record: stockee } };
      },
    });
    await client.demarrer();
    joignable = false;
    await client.soumettre({ type: "upsert", table: TABLE, record: { ...fiche("a", 4, "premier"), op_uuid: "op-brouillon" }, base_version: 3 });
    if (!secondeEnLigne) await client.soumettre({ type: "upsert", table: TABLE, record: { ...fiche("a", 5, "second"), op_uuid: "op-brouillon" }, base_version: 4 });
    expect(client.file.value).toMatchObject([{ base_version: 3 }]);
    stockee = fiche("a", 4, "collègue");
    joignable = true;
    if (secondeEnLigne) await client.soumettre({ type: "upsert", table: TABLE, record: { ...fiche("a", 5, "second"), op_uuid: "op-brouillon" }, base_version: 4 });
    else await client.synchroniser();
    expect(serveur.vers("/api/wifi/mutate").at(-1)?.corps).toMatchObject({ base_version: 3, record: { nom: "second" } });
    expect(stockee.nom).toBe("collègue");
    expect(conflits.conflits.value).toMatchObject([{ id: "a", local: { nom: "second" }, distant: { nom: "collègue" } }]);
  });

  it.each([
    ["edited again", { type: "upsert", table: TABLE, record: { ...fiche("a", 5, "en ligne"), op_uuid: "op-nouvelle" }, base_version: 4 }],
    ["deleted", { type: "delete", table: TABLE, id: "a" }],
  ] as const)("a record %s once the network is back leaves no older version of it waiting", async (_cas, demande) => {
    const { client, serveur } = monter({ jeton: "t1", gestionnaire: routes([fiche("a", 3)]) });
    await client.demarrer();
    serveur.repondre(() => "reseau");
    await client.soumettre({ type: "upsert", table: TABLE, record: { ...fiche("a", 4, "hors ligne"), op_uuid: "op-brouillon" }, base_version: 3 });
    await client.soumettre({ type: "upsert", table: TABLE, record: fiche("b", 1) });
    serveur.repondre(routes([fiche("a", 3)]));
    expect((await client.soumettre(demande)).ok).toBe(true);
    expect(client.file.value.map((m) => m.type === "upsert" && m.record.id)).toEqual(["b"]);
  });

  it("refuses without a session", async () => {
    const { client, serveur } = monter({ gestionnaire: routes([]) });
    expect(await client.soumettre({ type: "delete", table: TABLE, id: "a" })).toEqual({ ok: false, message: "Session Wi-Fi non active." });
    expect(serveur.requetes).toEqual([]);
  });
});

describe("a phone shared by a team", () => {
  const MAITRE = "9f0c2a7b41d3e5869a0b1c2d3e4f5a6b";
  const bob = { id: "c2", identifiant: "bob", nom_complet: "Bob Accueil", role: "gestionnaire", actif: true };
  const connexion = (token: string, qui: typeof compte) => ({ ok: true, token, compte: qui, structure: {}, revision: 3, appareil_maitre: MAITRE });

  /** The main device: tokens starting "t-awa" are Awa's, the others Bob's; `refuses` answer 401. */
  function equipe(etat: { joignable: boolean; refuses: string[] }): Gestionnaire {
    return (r) => {
      if (!etat.joignable) return "reseau";
      const jeton = r.entetes.Authorization?.replace("Bearer ", "") ?? "";
      if (etat.refuses.includes(jeton)) return { statut: 401, corps: { ok: false, erreur: "Session révoquée par le Propriétaire." } };
      if (r.chemin === "/api/wifi/snapshot") return { statut: 200, corps: { ...snapshot([fiche("a")]).corps, compte: jeton.startsWith("t-awa") ? compte : bob } };
      if (r.chemin === "/api/wifi/mutate") return { statut: 200, corps: { ok: true, record: r.corps?.record } };
      return { statut: 200, corps: { ok: true } };
    };
  }
  const envoisAvec = (serveur: { vers: (c: string) => RequeteEnregistree[] }, jeton: string) => serveur.vers("/api/wifi/mutate").filter((r) => r.entetes.Authorization === `Bearer ${jeton}`);

  it.each([
    ["signs out", false],
    ["is revoked", true],
  ])("never sends Awa's waiting change in the name of Bob, who signs in after she %s", async (_cas, revoquee) => {
    const etat = { joignable: true, refuses: [] as string[] };
    const { client, serveur, minuteries } = monter({ gestionnaire: equipe(etat) });
    await client.connecte(connexion("t-awa", compte));
    etat.joignable = false;
    await client.soumettre({ type: "upsert", table: TABLE, record: fiche("n", 1, "change d'Awa") });
    etat.joignable = true;
    if (revoquee) {
      etat.refuses.push("t-awa");
      await client.synchroniser();
      expect(client.compte.value).toBeNull();
    } else await client.deconnecter();

    await client.connecte(connexion("t-bob", bob));
    minuteries.avancer(12_000);
    await client.synchroniser();
    await attendre();
    expect(envoisAvec(serveur, "t-bob")).toEqual([]);
    expect(client.file.value).toEqual([]);
    expect(client.autres.value).toEqual([{ nom: "Awa Caisse", nombre: 1 }]);
    expect(client.tables.value[TABLE]?.map((e) => e.id)).toEqual(["a"]);

    // Kept, not dropped: Awa, allowed back, sends it herself.
    await client.deconnecter();
    await client.connecte(connexion("t-awa-2", compte));
    await client.synchroniser();
    expect(envoisAvec(serveur, "t-awa-2").map((r) => (r.corps?.record as Enregistrement | undefined)?.nom)).toEqual(["change d'Awa"]);
    expect(client.file.value).toEqual([]);
  });

  it("keeps the single queue of an earlier version as nobody's: shown to whoever signs in, never sent", async () => {
    const ancienne = JSON.stringify([enFile("o1", fiche("x", 1, "de qui ?"))]);
    const preferences = magasinMemoire({ [CLE_FILE_ANCIENNE]: ancienne });
    const { client, serveur } = monter({ gestionnaire: equipe({ joignable: true, refuses: [] }), preferences });
    await client.connecte(connexion("t-bob", bob));
    await client.synchroniser();
    expect(serveur.vers("/api/wifi/mutate")).toEqual([]);
    expect(client.autres.value).toEqual([{ nom: "", nombre: 1 }]);
  });
});

describe("idle and manual sign-out", () => {
  let contexte: ReturnType<typeof monter>;
  beforeEach(async () => {
    contexte = monter({ jeton: "t1", gestionnaire: routes([]) });
    await contexte.client.demarrer();
  });

  it("signs out after 5 minutes without a press, not before", async () => {
    const { client, minuteries, page, serveur } = contexte;
    minuteries.avancer(240_000);
    page.emettre("pointerdown");
    minuteries.avancer(240_000);
    expect(client.compte.value).not.toBeNull();
    minuteries.avancer(60_000);
    await attendre();
    expect(client.compte.value).toBeNull();
    expect(client.message.value).toBe("Session Wi-Fi expirée après 5 minutes d'inactivité.");
    expect(serveur.vers("/api/wifi/logout")).toHaveLength(1);
  });

  it.each([
    [299_999, true],
    [300_000, false],
  ])("a page back after %i ms hidden keeps the session: %s", async (cachee, reste) => {
    const { client, minuteries, page } = contexte;
    // Hidden between two idle checks, so that only the return decides.
    minuteries.avancer(5000);
    page.emettre("pointerdown");
    page.cacher(true);
    minuteries.avancer(cachee);
    page.cacher(false);
    expect(client.compte.value !== null).toBe(reste);
    expect(client.message.value).toBe(reste ? "" : "Session Wi-Fi fermée après 5 minutes d'inactivité.");
  });

  it("signs out on request, forgetting the tab's token", async () => {
    const { client, session, minuteries } = contexte;
    await client.deconnecter();
    expect(client.compte.value).toBeNull();
    expect(session.lire(CLE_JETON)).toBe("");
    expect(client.message.value).toBe("Vous avez été déconnecté de l'équipe.");
    expect(minuteries.actives()).toBe(0);
  });
});
