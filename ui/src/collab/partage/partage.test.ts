// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { retirerHoteFactice } from "../../bridge/hoteFactice";
import { PROFIL_STRUCTURE_DEFAUT, type Store } from "../../data";
import { horlogeManuelle, storeDeTest, valeur } from "../../data/store-de-test";
import type { Invitation } from "../../access";
import { creerPartage, type Minuterie } from "./partage";
import { MESSAGE_SANS_HOTE } from "./messages";
import { installerServeurFactice, URL_SERVEUR } from "./serveurFactice";

const TABLE = "abonnes_salle_fitness";

afterEach(retirerHoteFactice);

async function monter(existant?: Store) {
  const horloge = horlogeManuelle();
  const store = existant ?? (await storeDeTest(horloge.lire)).store;
  const recompter = vi.fn();
  const comptesModifies = vi.fn();
  const minuterie = { actions: [] as (() => void)[], arrets: 0 };
  const repeter: Minuterie = (action) => {
    minuterie.actions.push(action);
    return () => {
      minuterie.arrets += 1;
    };
  };
  const partage = creerPartage({
    store: () => ({ ok: true, valeur: store }),
    utilisateur: () => ({ identifiant: "patron", nom_complet: "Jean Patron" }),
    structure: () => ({ ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Salle Atlas" }),
    recompter,
    comptesModifies,
    minuterie: repeter,
    attendre: async () => undefined,
  });
  return { store, partage, recompter, comptesModifies, minuterie };
}

async function journal(store: Store) {
  return valeur(await store.latest(1000))
    .reverse()
    .map((e) => [e.utilisateur, e.action, e.cible, e.details]);
}

const upsertTire = (op: string, record: Record<string, unknown>, utilisateur = "awa") => ({
  op_uuid: op,
  type: "upsert",
  table: TABLE,
  record: { ...record, version_enregistrement: 1, est_formation: false },
  utilisateur,
});

describe("pull-and-push cycle", () => {
  it("stores pulled upserts in the collaborator's name, passes over what the store refuses, and a replay changes nothing", async () => {
    const { serveur } = installerServeurFactice();
    const { store, partage, recompter } = await monter();
    await partage.basculer();
    serveur.tirages.push({
      mutations: [
        upsertTire("op-1", { id: "a1", nom_client: "Mabiala" }),
        { op_uuid: "op-x", type: "upsert", table: "table_pirate", record: { id: "p" }, utilisateur: "awa" },
        { op_uuid: "op-y", type: "upsert", table: TABLE, utilisateur: "awa" },
        upsertTire("op-2", { id: "a2", nom_client: "Nkounkou" }, ""),
      ],
    });
    await partage.cycle();

    const fiches = valeur(await store.lireTable(TABLE));
    expect(fiches.map((f) => [f.id, f.op_uuid, f.version_enregistrement, f.est_formation])).toEqual([
      ["a1", "op-1", 1, false],
      ["a2", "op-2", 1, false],
    ]);
    expect((await journal(store)).slice(-2)).toEqual([
      ["awa", "CREATION", `${TABLE}:a1`, "version=1"],
      ["collab_wifi", "CREATION", `${TABLE}:a2`, "version=1"],
    ]);
    expect(recompter).toHaveBeenCalledTimes(1);
    const tables = serveur.poussees.at(-1)!["tables"] as Record<string, { id: string }[]>;
    expect(tables[TABLE]!.map((f) => f.id)).toEqual(["a1", "a2"]);

    const avant = await journal(store);
    serveur.tirages.push({ mutations: [upsertTire("op-1", { id: "a1", nom_client: "Autre nom" })] });
    await partage.cycle();
    expect(valeur(await store.lireEnregistrement(TABLE, "a1"))).toEqual(fiches[0]);
    expect(await journal(store)).toEqual(avant);
  });

  it("applies a pulled delete with its marker in the collaborator's name", async () => {
    const { serveur } = installerServeurFactice();
    const { store, partage } = await monter();
    valeur(await store.upsert(TABLE, { id: "a1", nom_client: "Mabiala" }, "patron"));
    await partage.basculer();
    serveur.tirages.push({ mutations: [{ op_uuid: "op-d", type: "delete", table: TABLE, id: "a1", utilisateur: "awa" }] });
    await partage.cycle();
    expect(valeur(await store.lireTable(TABLE))).toEqual([]);
    expect(valeur(await store.readMarkers())).toMatchObject([{ table: TABLE, id: "a1", deleted_by: "awa" }]);
    expect(serveur.poussees.at(-1)!["tombstones"]).toMatchObject([{ table: TABLE, id: "a1" }]);
  });

  it("stores the accounts and the invitations the server changed", async () => {
    const { serveur } = installerServeurFactice();
    const { store, partage, comptesModifies } = await monter();
    await partage.basculer();
    const compte = { id: "c2", identifiant: "awa", role: "operateur", actif: true, premier_acces: false, pin_hash_hex: "bb", champ_futur: 1 };
    const invitation = { code: "042917", statut: "consommee", identifiant: "awa", expire_le_ms: 9 };
    serveur.tirages.push({ comptes_maj: [compte, { identifiant: "sans-id" }], invitations_maj: [invitation] });
    await partage.cycle();
    expect(valeur(await store.listerComptes())).toEqual([compte]);
    expect(comptesModifies).toHaveBeenCalledTimes(1);
    expect(valeur(await store.lireMeta("invitations_equipe"))).toEqual([invitation]);
    expect(partage.invitations.value.map((i) => [i.code, i.statut])).toEqual([["042917", "consommee"]]);
  });

  it("takes sessions and revision into the status; a failed pull ends the cycle silently and the next one works", async () => {
    const { serveur, appels } = installerServeurFactice();
    const { store, partage } = await monter();
    await partage.basculer();
    serveur.refusTirage = "Serveur Wi-Fi arrêté.";
    serveur.tirages.push({ mutations: [upsertTire("op-1", { id: "a1" })] });
    await partage.cycle();
    expect(appels("maj_snapshot_wifi")).toBe(0);
    expect(partage.message.value).toBe(`Partage Wi-Fi local actif sur ${URL_SERVEUR}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`);

    serveur.refusTirage = "";
    serveur.sessions = [{ token: "t".repeat(64), identifiant: "awa", device_label: "iPhone / iPad" }];
    await partage.cycle();
    expect(valeur(await store.lireTable(TABLE)).map((f) => f.id)).toEqual(["a1"]);
    expect(partage.etat.value.sessions).toEqual(serveur.sessions);
    expect(partage.etat.value.revision).toBe(serveur.revision);
  });

  it("runs overlapping cycles once", async () => {
    const { serveur, appels } = installerServeurFactice();
    const { partage } = await monter();
    await partage.basculer();
    let liberer!: () => void;
    serveur.attenteTirage = new Promise((r) => (liberer = r));
    const premier = partage.cycle();
    const second = partage.cycle();
    serveur.attenteTirage = undefined;
    liberer();
    await Promise.all([premier, second]);
    expect(appels("tirer_mutations_wifi")).toBe(1);
  });

  it("runs a tick that came during a long cycle right after it, once", async () => {
    const { serveur, appels } = installerServeurFactice();
    const { partage, minuterie } = await monter();
    await partage.basculer();
    let liberer!: () => void;
    serveur.attenteTirage = new Promise((r) => (liberer = r));
    const [tic] = minuterie.actions;
    tic!();
    tic!();
    tic!();
    serveur.attenteTirage = undefined;
    liberer();
    await vi.waitFor(() => expect(appels("tirer_mutations_wifi")).toBe(2));
    // Three ticks covered by one cycle make one more, not three.
    await new Promise((r) => setTimeout(r, 50));
    expect(appels("tirer_mutations_wifi")).toBe(2);
  });

  it("pushes only when the store changed or the pull brought something; a forced push always goes", async () => {
    const { serveur, appels } = installerServeurFactice();
    const { store, partage } = await monter();
    await partage.basculer();
    expect(serveur.poussees).toHaveLength(1);
    await partage.cycle();
    await partage.cycle();
    expect(appels("maj_snapshot_wifi")).toBe(0);

    valeur(await store.upsert(TABLE, { id: "l1", nom_client: "Local" }, "patron"));
    await partage.changementLocal();
    expect(appels("maj_snapshot_wifi")).toBe(1);
    await partage.cycle();
    expect(appels("maj_snapshot_wifi")).toBe(1);

    serveur.tirages.push({ invitations_maj: [] });
    await partage.cycle();
    expect(appels("maj_snapshot_wifi")).toBe(2);
    await partage.pousser();
    expect(appels("maj_snapshot_wifi")).toBe(3);
  });

  it("at start, stores the changes the host kept while sharing stays off, once across restarts", async () => {
    const { serveur, appels } = installerServeurFactice();
    const compte = { id: "c2", identifiant: "awa", role: "operateur", actif: true, premier_acces: false, pin_hash_hex: "bb" };
    const gardees = {
      mutations: [upsertTire("op-1", { id: "a1", nom_client: "Mabiala" }), { op_uuid: "op-d", type: "delete", table: TABLE, id: "a0", utilisateur: "awa" }],
      comptes_maj: [compte],
    };
    const premier = await monter();
    const { store } = premier;
    valeur(await store.upsert(TABLE, { id: "a0", nom_client: "Ancien" }, "patron"));
    serveur.tirages.push(gardees, gardees);

    await premier.partage.demarrer();
    const fiches = valeur(await store.lireTable(TABLE));
    expect(fiches.map((f) => [f.id, f.op_uuid])).toEqual([["a1", "op-1"]]);
    expect(valeur(await store.listerComptes())).toEqual([compte]);
    expect(premier.recompter).toHaveBeenCalledTimes(1);
    expect(premier.partage.etat.value.actif).toBe(false);
    expect(appels("maj_snapshot_wifi") + appels("demarrer_serveur_wifi")).toBe(0);

    const avant = await journal(store);
    expect(avant.slice(-2)).toEqual([
      ["awa", "CREATION", `${TABLE}:a1`, "version=1"],
      ["awa", "SUPPRESSION_GROUPEE", TABLE, "nb=1"],
    ]);
    const apresRedemarrage = await monter(store);
    await apresRedemarrage.partage.demarrer();
    expect(appels("tirer_mutations_wifi")).toBe(2);
    expect(valeur(await store.lireTable(TABLE))).toEqual(fiches);
    expect(await journal(store)).toEqual(avant);
  });

  it("does nothing while sharing is off", async () => {
    const { appels } = installerServeurFactice();
    const { partage } = await monter();
    await partage.cycle();
    await partage.pousser();
    expect(appels("tirer_mutations_wifi") + appels("maj_snapshot_wifi")).toBe(0);
  });
});

describe("starting and stopping sharing", () => {
  const invitation = { code: "042917", lien_local: "keldra://app/rejoindre-equipe?invite=042917", identifiant: "awa" } as Invitation;

  it("starts with a snapshot, rebuilds the displayed link, journals, and stops back to the initial status", async () => {
    const { serveur } = installerServeurFactice();
    const { store, partage, minuterie } = await monter();
    valeur(await store.upsert(TABLE, { id: "f1" }, "patron", true));
    valeur(await store.ecrireMeta("invitations_equipe", [invitation]));
    await partage.demarrer();
    partage.afficherInvitation(invitation);
    expect(partage.baseAdresse()).toBe("");

    await partage.basculer();
    expect(partage.etat.value).toMatchObject({ actif: true, url_base: URL_SERVEUR });
    expect(partage.baseAdresse()).toBe(URL_SERVEUR);
    expect(partage.invitationAffichee.value?.lien_local).toBe(`${URL_SERVEUR}/rejoindre-equipe?invite=042917`);
    expect(partage.invitations.value[0]?.lien_local).toBe(invitation.lien_local);
    const [snapshot] = serveur.poussees;
    expect((snapshot!["tables"] as Record<string, unknown[]>)[TABLE]).toEqual([]);
    expect((snapshot!["structure"] as { nomOrganisme: string }).nomOrganisme).toBe("Salle Atlas");
    expect(minuterie.actions).toHaveLength(1);

    await partage.basculer();
    expect(partage.etat.value).toMatchObject({ actif: false, url_base: "", sessions: [], revision: 0 });
    expect(partage.message.value).toBe("Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.");
    expect(minuterie.arrets).toBe(1);
    expect((await journal(store)).slice(-2)).toEqual([
      ["patron", "DEMARRAGE_WIFI_LOCAL", URL_SERVEUR, "actif"],
      ["patron", "ARRET_WIFI_LOCAL", "serveur_lan", "arrete"],
    ]);
  });

  it("reports a refused start and, without a host, sends to the sync packets", async () => {
    const { serveur } = installerServeurFactice();
    const { partage } = await monter();
    serveur.refusDemarrage = "Le port 47820 est déjà utilisé par un autre programme.";
    await partage.basculer();
    expect(partage.message.value).toBe("Impossible de basculer le serveur Wi-Fi local : Le port 47820 est déjà utilisé par un autre programme.");
    expect(partage.etat.value.actif).toBe(false);

    retirerHoteFactice();
    await partage.basculer();
    expect(partage.message.value).toMatch(/^Le serveur Wi-Fi local intégré s'exécute nativement/);
  });

  it("starts sharing once for invitation links, and refuses them with the start error or without a host", async () => {
    const { serveur, appels } = installerServeurFactice();
    const { store, partage } = await monter();
    serveur.refusDemarrage = "Le port 47820 est déjà utilisé par un autre programme.";
    expect(await partage.adresseInvitations()).toEqual({
      ok: false,
      message: "Activez d'abord le partage Wi-Fi : Le port 47820 est déjà utilisé par un autre programme.",
    });
    expect(partage.etat.value.actif).toBe(false);

    serveur.refusDemarrage = "";
    const [premiere, seconde] = await Promise.all([partage.adresseInvitations(), partage.adresseInvitations()]);
    expect(premiere).toEqual({ ok: true, valeur: { urlBase: URL_SERVEUR, annonce: `Partage Wi-Fi local activé sur ${URL_SERVEUR} pour cette invitation.` } });
    expect(seconde).toEqual({ ok: true, valeur: { urlBase: URL_SERVEUR, annonce: "" } });
    expect(appels("demarrer_serveur_wifi")).toBe(2);
    expect(partage.etat.value.actif).toBe(true);
    expect((await journal(store)).filter(([, action]) => action === "DEMARRAGE_WIFI_LOCAL")).toEqual([["patron", "DEMARRAGE_WIFI_LOCAL", URL_SERVEUR, "actif"]]);

    retirerHoteFactice();
    expect(await partage.adresseInvitations()).toEqual({ ok: false, message: `Activez d'abord le partage Wi-Fi : ${MESSAGE_SANS_HOTE}` });
  });

  it("a reloaded window shows the server still running and resumes the cycle", async () => {
    installerServeurFactice({ actifAuDepart: true });
    const { partage, minuterie } = await monter();
    await partage.demarrer();
    expect(partage.etat.value).toMatchObject({ actif: true, url_base: URL_SERVEUR });
    expect(minuterie.actions).toHaveLength(1);
  });

  it("disconnects a device with its journal entry, drops it from the list and says the account keeps its access", async () => {
    const { serveur } = installerServeurFactice();
    const { store, partage } = await monter();
    await partage.basculer();
    const token = "0123456789abcdef".repeat(4);
    serveur.sessions = [{ token, identifiant: "awa", device_label: "Téléphone / Tablette Android" }, { token: "autre" }];
    await partage.cycle();
    await partage.deconnecterAppareil(partage.etat.value.sessions[0]!);
    expect(serveur.revocations).toEqual([token]);
    expect(partage.etat.value.sessions).toEqual([{ token: "autre" }]);
    expect(partage.message.value).toBe(
      "Appareil « awa (Téléphone / Tablette Android) » déconnecté. Pour lui retirer l'accès, révoquez le compte (« Révoquer »).",
    );
    expect((await journal(store)).at(-1)).toEqual(["patron", "REVOCATION_APPAREIL_WIFI", "awa (Téléphone / Tablette Android)", "0123456789"]);
  });
});
