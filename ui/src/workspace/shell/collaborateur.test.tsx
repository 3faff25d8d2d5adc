// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, expect, it } from "vitest";
import { serveurDeTest, type Gestionnaire } from "../../collab/client/serveur-de-test";
import { CATALOGUE } from "../../data";
import { creerApplication, type Application } from "./application";
import { Coquille } from "./Coquille";
import { magasinMemoire } from "./preferences/magasin-de-test";
import { racineDeTest } from "../../composants/racine-de-test";

const TABLE = CATALOGUE[0]!.table;
const compte = { id: "c1", identifiant: "caisse", nom_complet: "Awa Caisse", role: "operateur", actif: true };
const membre = { id: "a1", nom: "Mabiala", op_uuid: "op-a1", version_enregistrement: 1, cree_le: "", modifie_le: "", est_exemple: false, est_formation: false };
const connexion = { ok: true, token: "t1", compte, structure: { nomOrganisme: "Salle Atlas" }, revision: 2 };

const racine = racineDeTest();
let meta: HTMLMetaElement;
beforeEach(() => {
  window.innerWidth = 1280;
  meta = Object.assign(document.createElement("meta"), { name: "keldra-wifi-host" });
  document.head.appendChild(meta);
});
afterEach(() => {
  meta.remove();
});

/** The main device as the browser sees it: `mutation` answers the changes. */
function appareilMaitre(): { gestionnaire: Gestionnaire; mutation: { reponse: ReturnType<Gestionnaire> }; snapshot: { reponse: ReturnType<Gestionnaire> } } {
  const mutation = { reponse: { statut: 200, corps: { ok: true, revision: 3 } } as ReturnType<Gestionnaire> };
  const snapshot = { reponse: { statut: 200, corps: { ok: true, revision: 2, structure: { nomOrganisme: "Salle Atlas" }, compte, tables: { [TABLE]: [membre] }, tombstones: [] } } as ReturnType<Gestionnaire> };
  return {
    mutation,
    snapshot,
    gestionnaire: (r) => {
      switch (r.chemin) {
        case "/api/wifi/info":
          return { statut: 200, corps: { mode_principal: true, app_nom: "KELDRA Gymora", app_version: "2.1.0", structure_nom: "Salle Atlas", revision: 2 } };
        case "/api/wifi/snapshot":
          return snapshot.reponse;
        case "/api/wifi/mutate":
          return mutation.reponse;
        default:
          return { statut: 200, corps: { ok: true } };
      }
    },
  };
}

async function ouvrir(gestionnaire: Gestionnaire): Promise<Application & { serveur: ReturnType<typeof serveurDeTest> }> {
  const serveur = serveurDeTest(gestionnaire);
  const application = creerApplication({
    ouvrirStore: async () => ({ ok: false, message: "Pas de base sur ce navigateur." }),
    preferences: magasinMemoire(),
    session: magasinMemoire(),
    fenetre: window,
    recuperer: serveur.recuperer,
    hotePresent: () => false,
  });
  await application.demarrer();
  await act(async () => render(<Coquille application={application} />, racine));
  return Object.assign(application, { serveur });
}

const texte = () => racine.textContent ?? "";
const bouton = (nom: string) => [...racine.querySelectorAll("button")].find((b) => b.textContent?.trim() === nom || b.getAttribute("aria-label") === nom);
const attendre = () => act(async () => new Promise((r) => setTimeout(r, 0)));

it("a collaborator joins, works offline and is sent back to the join screen when revoked", async () => {
  const appareil = appareilMaitre();
  const application = await ouvrir(appareil.gestionnaire);
  expect(racine.querySelector("h1")?.textContent).toBe("Rejoindre l'équipe");
  expect(texte()).toContain("KELDRA Gymora · Salle Atlas");

  await act(async () => application.connecterCollaborateur(connexion));
  expect(texte()).toContain("Accueil — Salle Atlas");
  expect(texte()).toContain("Mode collaborateur");
  expect(texte()).toContain("Wi-Fi synchronisé");
  expect(texte()).toContain("Connecté au Wi-Fi équipe · Awa Caisse (Opérateur)");
  expect(texte()).toContain("Total enregistrements1");
  // The owner's screens are neither offered nor reachable; the padlock signs out.
  for (const absent of ["Audit", "Mises à jour", "Équipe", "Paramètres"]) expect(bouton(absent)).toBeUndefined();
  expect(bouton("Déconnecter la session Wi-Fi")?.getAttribute("title")).toBe("Déconnexion (caisse)");
  await act(async () => application.navigation.allerA("journal"));
  expect(application.navigation.ecran.value).toBe("accueil");

  appareil.mutation.reponse = "reseau";
  await act(async () => void (await application.client.soumettre({ type: "upsert", table: TABLE, record: { ...membre, id: "a2", op_uuid: "op-a2" } })));
  expect(texte()).toContain("Appareil maître injoignable · Awa Caisse (Opérateur)· 1 modification(s) gardée(s) sur ce téléphone");
  expect(texte()).toContain("Hors ligne");
  expect(texte()).toContain("Total enregistrements2");

  appareil.mutation.reponse = { statut: 401, corps: { ok: false, erreur: "Session révoquée par le Propriétaire." } };
  await act(async () => bouton("Synchroniser")?.click());
  await attendre();
  expect(racine.querySelector("h1")?.textContent).toBe("Rejoindre l'équipe");
  expect(texte()).toContain("Session révoquée par le Propriétaire.");
  expect(application.client.file.value).toHaveLength(1);
});

it("the padlock signs a collaborator out with the reason on the join screen, and out of training mode", async () => {
  const application = await ouvrir(appareilMaitre().gestionnaire);
  await act(async () => application.connecterCollaborateur(connexion));
  await act(async () => application.navigation.demarrerFormation(CATALOGUE[0]!.id));
  await act(async () => bouton("Déconnecter la session Wi-Fi")?.click());
  await attendre();
  expect(racine.querySelector("h1")?.textContent).toBe("Rejoindre l'équipe");
  expect(texte()).toContain("Vous avez été déconnecté de l'équipe.");
  expect(application.navigation.modeFormation.value).toBe(false);
});

it("a Wi-Fi conflict opens the dialog; keeping the local version sends it with force, back puts the others off", async () => {
  const appareil = appareilMaitre();
  const application = await ouvrir(appareil.gestionnaire);
  const { serveur } = application;
  await act(async () => application.connecterCollaborateur(connexion));
  const dialogue = () => racine.querySelector('[aria-label="Résolution de conflit de synchronisation"]');

  appareil.mutation.reponse = { statut: 409, corps: { ok: false, conflit: true, current: { ...membre, nom: "Maître", version_enregistrement: 4 } } };
  const local = { ...membre, nom: "Local", version_enregistrement: 2 };
  await act(async () => void (await application.client.soumettre({ type: "upsert", table: TABLE, record: local, base_version: 1 })));
  expect(dialogue()).not.toBeNull();
  appareil.mutation.reponse = { statut: 200, corps: { ok: true, revision: 5 } };
  await act(async () => bouton("Garder ma version locale")?.click());
  await attendre();
  expect(dialogue()).toBeNull();
  expect(serveur.vers("/api/wifi/mutate").at(-1)?.corps).toMatchObject({ record: local, base_version: 4, force: true });

  appareil.mutation.reponse = { statut: 409, corps: { ok: false, conflit: true, current: membre } };
  await act(async () => void (await application.client.soumettre({ type: "upsert", table: TABLE, record: local, base_version: 0 })));
  expect(dialogue()).not.toBeNull();
  await act(async () => void window.dispatchEvent(new Event("keldra-back")));
  expect(dialogue()).toBeNull();
  await act(async () => application.deconnecterWifi());
});

it("on a tablet the menu offers the Wi-Fi sign-out and none of the owner's tools", async () => {
  window.innerWidth = 800;
  const application = await ouvrir(appareilMaitre().gestionnaire);
  await act(async () => application.connecterCollaborateur(connexion));
  await act(async () => bouton("Menu principal")?.click());
  for (const absent of ["Paramètres", "Mises à jour & Nouveautés", "Équipe", "Audit", "Verrouiller la session"]) expect(bouton(absent)).toBeUndefined();
  await act(async () => bouton("Déconnexion Wi-Fi")?.click());
  await attendre();
  expect(texte()).toContain("Vous avez été déconnecté de l'équipe.");
});
