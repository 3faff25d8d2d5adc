// Test helper: a desktop host whose Wi-Fi server keeps what it is pushed and hands out the pulls
// that a test queues (kept out of the index: it never reaches the bundle).
import { vi } from "vitest";
import type { ObjetJson } from "../../bridge";

export const URL_SERVEUR = "http://192.168.1.5:47820";

export interface TirageFactice {
  mutations?: ObjetJson[];
  comptes_maj?: ObjetJson[] | null;
  invitations_maj?: ObjetJson[] | null;
  sessions?: ObjetJson[];
}

export function installerServeurFactice(options: { actifAuDepart?: boolean } = {}) {
  const serveur = {
    actif: options.actifAuDepart ?? false,
    revision: 1,
    sessions: [] as ObjetJson[],
    /** Snapshots received, by start or push, parsed. */
    poussees: [] as ObjetJson[],
    tirages: [] as TirageFactice[],
    revocations: [] as string[],
    /** The next pulls fail with this text while it is set. */
    refusTirage: "",
    refusDemarrage: "",
    /** While set, a pull waits for it. */
    attenteTirage: undefined as Promise<void> | undefined,
  };
  const etat = () => ({ actif: serveur.actif, ip: "192.168.1.5", port: 47820, url_base: serveur.actif ? URL_SERVEUR : "", sessions: serveur.sessions, revision: serveur.revision });
  const invoke = vi.fn(async (commande: string, args: Record<string, unknown>) => {
    switch (commande) {
      case "demarrer_serveur_wifi":
        if (serveur.refusDemarrage) throw serveur.refusDemarrage;
        serveur.actif = true;
        serveur.poussees.push(JSON.parse(String(args["snapshotJson"])) as ObjetJson);
        return JSON.stringify(etat());
      case "arreter_serveur_wifi":
        serveur.actif = false;
        return null;
      case "etat_serveur_wifi":
        return JSON.stringify(etat());
      case "maj_snapshot_wifi":
        serveur.poussees.push(JSON.parse(String(args["snapshotJson"])) as ObjetJson);
        serveur.revision += 1;
        return JSON.stringify({ ok: true, revision: serveur.revision });
      case "tirer_mutations_wifi": {
        if (serveur.attenteTirage) await serveur.attenteTirage;
        if (serveur.refusTirage) throw serveur.refusTirage;
        const tirage = serveur.tirages.shift() ?? {};
        return JSON.stringify({
          mutations: [],
          comptes_maj: null,
          invitations_maj: null,
          sessions: serveur.sessions,
          revision: serveur.revision,
          ...tirage,
        });
      }
      case "revoquer_session_wifi":
        serveur.revocations.push(String(args["token"]));
        serveur.sessions = serveur.sessions.filter((s) => s["token"] !== args["token"]);
        return null;
      default:
        throw `commande inconnue : ${commande}`;
    }
  });
  window.keldraHote = { invoke };
  const appels = (commande: string) => invoke.mock.calls.filter(([nom]) => nom === commande).length;
  return { serveur, invoke, appels };
}
