// The calls to the Wi-Fi server, all to the page's own origin. `fetch` is given, so tests answer
// without a network.
import type { AppelsEquipe, CorpsConnexion, ReponseServeur } from "../../access/rejoindre/contrat";
import type { MagasinTexte } from "../../data";
import type { ReponseInfo } from "./detection";
import { lireReponseMutation, lireReponseSnapshot, objet } from "./reponses";
import { revisionLue } from "./revisionLue";

export const CLE_JETON = "keldra-wifi-secondary-token";

export type Recuperer = (adresse: string, init?: RequestInit) => Promise<Response>;

export interface AppelsServeur extends AppelsEquipe {
  info(): Promise<ReponseInfo>;
  /**
   * `inchange` true: the server's copy is the one last read with this token. `revision` is the
   * text the server wrote, never a number.
   */
  snapshot(jeton: string): Promise<ReponseServeur>;
  mutate(jeton: string, mutation: Readonly<Record<string, unknown>>, force: boolean): Promise<ReponseServeur>;
  /** Forgets the stored token first, then tells the server; its answer does not matter. */
  deconnexion(jeton: string): Promise<void>;
  jetonStocke(): string;
  oublierJeton(): void;
}

const JSON_ACCEPTE = { Accept: "application/json" };

/** Status and parsed body; null body when no answer came or it was not JSON. */
async function envoyer(recuperer: Recuperer, adresse: string, init: RequestInit): Promise<{ statut: number; corps: unknown | null }> {
  let reponse: Response;
  try {
    reponse = await recuperer(adresse, init);
  } catch {
    return { statut: 0, corps: null };
  }
  try {
    return { statut: reponse.status, corps: await reponse.json() };
  } catch {
    return { statut: reponse.status, corps: {} };
  }
}

function porteur(jeton: string): Record<string, string> {
  return { Authorization: `Bearer ${jeton}` };
}

function post(corps: unknown, entetes: Record<string, string> = {}): RequestInit {
  return { method: "POST", headers: { ...JSON_ACCEPTE, "Content-Type": "application/json", ...entetes }, body: JSON.stringify(corps) };
}

export function creerAppels(recuperer: Recuperer, session: MagasinTexte): AppelsServeur {
  // The entity tag of the last snapshot read, for the session that read it.
  let etiquette: { jeton: string; valeur: string } | null = null;

  // The join screen's calls: the answer's JSON, or null when the main device did not answer.
  async function appelEquipe(adresse: string, init: RequestInit): Promise<ReponseServeur | null> {
    const { corps } = await envoyer(recuperer, adresse, init);
    return corps === null ? null : objet(corps);
  }

  return {
    async info() {
      try {
        const reponse = await recuperer("/api/wifi/info", { method: "GET", headers: JSON_ACCEPTE, cache: "no-store" });
        const typeContenu = reponse.headers.get("content-type") ?? "";
        let corps: unknown = null;
        try {
          corps = await reponse.json();
        } catch {
          corps = null;
        }
        return { statut: reponse.status, typeContenu, corps };
      } catch {
        return null;
      }
    },

    rejoindre(code, appareil) {
      return appelEquipe("/api/wifi/rejoindre", post({ code: code.trim(), device_label: appareil }));
    },

    sel(identifiant) {
      const cle = encodeURIComponent(identifiant.trim().toLowerCase());
      return appelEquipe(`/api/wifi/salt?identifiant=${cle}`, { method: "GET", headers: JSON_ACCEPTE, cache: "no-store" });
    },

    async connexion(corps: CorpsConnexion) {
      const reponse = await appelEquipe("/api/wifi/login", post({ ...corps, identifiant: corps.identifiant.trim().toLowerCase() }));
      if (reponse && reponse.ok === true && typeof reponse.token === "string" && reponse.token !== "") {
        session.ecrire(CLE_JETON, reponse.token);
      }
      return reponse;
    },

    async snapshot(jeton) {
      // The server answers "no-store", so the browser keeps no copy to revalidate: the client names
      // the copy it holds itself, and an unchanged snapshot costs a few hundred bytes, not megabytes.
      const connue = etiquette?.jeton === jeton ? etiquette.valeur : "";
      let reponse: Response;
      try {
        reponse = await recuperer("/api/wifi/snapshot", {
          method: "GET",
          headers: { ...JSON_ACCEPTE, ...porteur(jeton), ...(connue ? { "If-None-Match": connue } : {}) },
          cache: "no-store",
        });
      } catch {
        return lireReponseSnapshot(0, null);
      }
      if (reponse.status === 304 && connue) return { ok: true, inchange: true };
      let brut = "";
      let corps: unknown;
      try {
        brut = await reponse.text();
        corps = JSON.parse(brut);
      } catch {
        corps = {};
      }
      const lu = lireReponseSnapshot(reponse.status, corps);
      const nouvelle = reponse.headers.get("etag");
      etiquette = lu.ok === true && nouvelle ? { jeton, valeur: nouvelle } : null;
      return lu.ok === true ? { ...lu, revision: revisionLue(brut) } : lu;
    },

    async mutate(jeton, mutation, force) {
      const { statut, corps } = await envoyer(recuperer, "/api/wifi/mutate", post({ ...mutation, force }, porteur(jeton)));
      return lireReponseMutation(statut, corps);
    },

    async deconnexion(jeton) {
      session.retirer(CLE_JETON);
      try {
        await recuperer("/api/wifi/logout", { method: "POST", headers: { ...JSON_ACCEPTE, ...porteur(jeton) } });
      } catch {
        // Leaving works without the server: the token is already forgotten here.
      }
    },

    jetonStocke: () => session.lire(CLE_JETON),
    oublierJeton: () => session.retirer(CLE_JETON),
  };
}
