// @vitest-environment happy-dom
// @vitest-environment-options {"url": "http://192.168.1.20:5173/equipe"}
import { afterEach, describe, expect, it } from "vitest";
import { installerHoteFactice, retirerHoteFactice } from "./hoteFactice";
import {
  arreterPartageWifi,
  demarrerPartageWifi,
  etatWifiInitial,
  lireEtatWifi,
  pousserSnapshotWifi,
  revoquerSessionWifi,
  tirerMutationsWifi,
} from "./wifi";

afterEach(retirerHoteFactice);

const ETAT_ACTIF = {
  actif: true,
  ip: "192.168.1.5",
  port: 47821,
  url_base: "http://192.168.1.5:47821",
  sessions: [{ token: "t1", identifiant: "awa", device_label: "Tablette" }],
  revision: 7,
};

describe("Wi-Fi wrappers in a plain browser", () => {
  it("answers the values of a stopped server", async () => {
    expect(await demarrerPartageWifi("{}")).toEqual({
      ok: true,
      etat: { ...etatWifiInitial(), url_base: "http://192.168.1.20:5173" },
    });
    expect(await arreterPartageWifi()).toEqual({ ok: true });
    expect(await lireEtatWifi()).toEqual({
      actif: false,
      ip: "127.0.0.1",
      port: 47820,
      url_base: "",
      sessions: [],
      revision: 0,
    });
    expect(await pousserSnapshotWifi("{}")).toEqual({ ok: false, revision: 0 });
    expect(await tirerMutationsWifi()).toEqual({
      ok: true,
      mutations: [],
      comptes_maj: null,
      invitations_maj: null,
      sessions: [],
      revision: 0,
    });
    expect(await revoquerSessionWifi("t1")).toEqual({ ok: true });
  });
});

describe("Wi-Fi wrappers with the host", () => {
  it("starts on the port the host served on last, with the snapshot, and reads the state", async () => {
    const invoke = installerHoteFactice({ demarrer_serveur_wifi: JSON.stringify(ETAT_ACTIF) });
    expect(await demarrerPartageWifi('{"tables":{}}')).toEqual({ ok: true, etat: ETAT_ACTIF });
    expect(invoke).toHaveBeenCalledWith("demarrer_serveur_wifi", { port: 0, snapshotJson: '{"tables":{}}' });
  });

  it("fills missing or mistyped state fields with the defaults", async () => {
    installerHoteFactice({ etat_serveur_wifi: '{"actif":true,"port":"47821","sessions":[1,{"token":"x"}]}' });
    expect(await lireEtatWifi()).toEqual({ ...etatWifiInitial(), actif: true, sessions: [{ token: "x" }] });
  });

  it.each([
    ["a rejection", { rejet: "Port 47820 indisponible" }],
    ["an unreadable answer", "<html>"],
  ] as const)("reading the state after %s gives the initial state", async (_cas, reponse) => {
    installerHoteFactice({ etat_serveur_wifi: reponse });
    expect(await lireEtatWifi()).toEqual(etatWifiInitial());
  });

  it("reports the host's refusal of the commands that may fail", async () => {
    const refus = { rejet: "Fonction Wi-Fi pas encore disponible." };
    installerHoteFactice({
      demarrer_serveur_wifi: refus,
      arreter_serveur_wifi: refus,
      maj_snapshot_wifi: refus,
      tirer_mutations_wifi: refus,
      revoquer_session_wifi: refus,
    });
    const message = "Fonction Wi-Fi pas encore disponible.";
    expect(await demarrerPartageWifi("{}")).toEqual({ ok: false, message });
    expect(await arreterPartageWifi()).toEqual({ ok: false, message });
    expect(await pousserSnapshotWifi("{}")).toEqual({ ok: false, revision: 0, message });
    expect(await tirerMutationsWifi()).toMatchObject({ ok: false, message, mutations: [], revision: 0 });
    expect(await revoquerSessionWifi("t1")).toEqual({ ok: false, message });
  });

  it("pushes the snapshot and reads the new revision", async () => {
    const invoke = installerHoteFactice({ maj_snapshot_wifi: '{"ok":true,"revision":12}' });
    expect(await pousserSnapshotWifi('{"a":1}')).toEqual({ ok: true, revision: 12 });
    expect(invoke).toHaveBeenCalledWith("maj_snapshot_wifi", { snapshotJson: '{"a":1}' });
  });

  it("pulls mutations keeping unknown fields and telling null lists from empty ones", async () => {
    const mutation = { op_uuid: "u1", type: "upsert", table: "caisse_salle_fitness", record: { id: "r1" }, extra: 1 };
    installerHoteFactice({
      tirer_mutations_wifi: JSON.stringify({
        mutations: [mutation],
        comptes_maj: null,
        invitations_maj: [],
        sessions: [{ token: "t1" }],
        revision: 9,
      }),
    });
    expect(await tirerMutationsWifi()).toEqual({
      ok: true,
      mutations: [mutation],
      comptes_maj: null,
      invitations_maj: [],
      sessions: [{ token: "t1" }],
      revision: 9,
    });
  });

  it("treats an unreadable pull as a failure, not as an empty queue", async () => {
    installerHoteFactice({ tirer_mutations_wifi: "[]" });
    expect((await tirerMutationsWifi()).ok).toBe(false);
  });

  it("revokes a session by its token", async () => {
    const invoke = installerHoteFactice();
    expect(await revoquerSessionWifi("t1")).toEqual({ ok: true });
    expect(invoke).toHaveBeenCalledWith("revoquer_session_wifi", { token: "t1" });
  });
});
