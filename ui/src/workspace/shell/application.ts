// The shell's state and start: face, access, navigation, display preferences, organisation
// profile and record counts. Screens read its signals and call its operations.
import { batch, computed, effect, signal, untracked, type ReadonlySignal } from "@preact/signals";
import { creerAcces, RAISONS_VERROUILLAGE, type Acces } from "../../access";
import type { ReponseServeur } from "../../access/rejoindre/contrat";
import { hotePresent } from "../../bridge";
import { EVENEMENTS_RETOUR } from "../../composants";
import { creerClient, type ClientCollaborateur, type Recuperer } from "../../collab/client";
import { creerPartage, type Partage } from "../../collab/partage";
import { IDENTITE } from "../../identite";
import { cederParMessage, creerSauvegardeAuto, type SauvegardeAuto } from "../../safety/sauvegarde-auto";
import { CATALOGUE, PROFIL_STRUCTURE_DEFAUT, type MagasinTexte, type ProfilStructure, type Resultat, type Store } from "../../data";
import { demandesDocument } from "../../documents/visualiseur/demandes";
import { prechaufferTextes } from "../module/listeVisible";
import { choisirFace, porteMarqueServeurWifi, type Face } from "./demarrage/face";
import { compterModules, compterTables, type Comptes } from "./donnees/comptage";
import { installerGardeHistorique } from "./navigation/historique";
import { creerEtatMaj, type EtatMaj } from "./miseAJour/etatMaj";
import { creerNavigation, type Navigation } from "./navigation/navigation";
import { surveillerClavier } from "./preferences/clavier";
import { CLASSE_COMPACTE, estCompacte, gabaritPourLargeur, mesurerFenetre, type Gabarit } from "./preferences/disposition";
import { appliquerTailles, lireTailles, TAILLES_DEFAUT, type Disposition, type TaillesChamps } from "./preferences/tailles";
import { appliquerTheme, enregistrerTheme, lireTheme, themeInverse, type Theme } from "./preferences/theme";

export interface DependancesApplication {
  /** The page's store, once opened. */
  ouvrirStore: () => Promise<Resultat<Store>>;
  preferences: MagasinTexte;
  session: MagasinTexte;
  fenetre?: Window;
  /** Requests to the Wi-Fi server that served the page; the window's `fetch` by default. */
  recuperer?: Recuperer;
  hotePresent?: () => boolean;
}

export interface Application {
  readonly face: ReadonlySignal<Face>;
  readonly erreur: ReadonlySignal<string>;
  /** The page was served by the main device's Wi-Fi server; known once the start has decided. */
  readonly collaborateur: boolean;
  /** The collaborator client; idle on the main device. */
  readonly client: ClientCollaborateur;
  /** The main device's Wi-Fi sharing; idle in a collaborator's browser. */
  readonly partage: Partage;
  /** The main device's automatic backups. */
  readonly sauvegardeAuto: SauvegardeAuto;
  readonly preferences: MagasinTexte;
  readonly acces: Acces;
  readonly navigation: Navigation;
  readonly structure: ReadonlySignal<ProfilStructure>;
  /** Null until the first count is known. */
  readonly comptes: ReadonlySignal<Comptes | null>;
  /** Grows each time records from collaborators are written on this device. */
  readonly arrivees: ReadonlySignal<number>;
  readonly theme: ReadonlySignal<Theme>;
  readonly compacte: ReadonlySignal<boolean>;
  readonly gabarit: ReadonlySignal<Gabarit>;
  readonly clavierOuvert: ReadonlySignal<boolean>;
  readonly tailles: ReadonlySignal<TaillesChamps>;
  /** The update reminder and the post-update welcome (main device only). */
  readonly maj: EtatMaj;
  /** Last message of the settings screen. */
  readonly messageParametres: ReadonlySignal<string>;
  /** The page's store, or the French reason why there is none to use (yet). */
  store(): Resultat<Store>;
  demarrer(): Promise<void>;
  recompter(): Promise<void>;
  basculerTheme(): void;
  verrouillerManuellement(): void;
  /** The collaborator's sign-out ("Déconnexion", "Déconnexion Wi-Fi", the header's padlock). */
  deconnecterWifi(): void;
  /** The join screen signed in: `reponse` is the server's answer. */
  connecterCollaborateur(reponse: ReponseServeur): Promise<void>;
  changerTailles(tailles: TaillesChamps): void;
  retablirTailles(): void;
  definirMessageParametres(message: string): void;
  /** The module screen or a later part stored a new organisation profile. */
  definirStructure(profil: ProfilStructure): void;
  /** Records, accounts or the profile changed on this device: counts and the Wi-Fi copy follow. */
  donneesChangees(): Promise<void>;
}

const MESSAGE_BASE_FERMEE = "La base locale n'est pas encore ouverte : patientez un instant ou rechargez l'application.";

export function creerApplication(dependances: DependancesApplication): Application {
  const fenetre = dependances.fenetre ?? window;
  const racine = fenetre.document.documentElement;
  const { preferences, session } = dependances;

  const pret = signal(false);
  const erreur = signal("");
  const structure = signal<ProfilStructure>({ ...PROFIL_STRUCTURE_DEFAUT });
  const comptes = signal<Comptes | null>(null);
  const arrivees = signal(0);
  const theme = signal<Theme>("clair");
  const mesures = mesurerFenetre(fenetre);
  const compacte = signal(estCompacte(mesures));
  const gabarit = signal<Gabarit>(gabaritPourLargeur(mesures.largeur));
  const clavierOuvert = signal(false);
  const tailles = signal<TaillesChamps>({ ...TAILLES_DEFAUT.large });
  const messageParametres = signal("");
  let collaborateur = false;
  const client = creerClient({
    recuperer: dependances.recuperer ?? ((adresse, init) => fenetre.fetch(adresse, init)),
    session,
    preferences,
    maintenant: () => Date.now(),
    repeter: (action, periodeMs) => {
      const id = fenetre.setInterval(action, periodeMs);
      return () => fenetre.clearInterval(id);
    },
    page: {
      ecouter: (evenement, action) => fenetre.document.addEventListener(evenement, action, true),
      estCachee: () => fenetre.document.visibilityState === "hidden",
    },
  });
  const maj = creerEtatMaj({
    preferences,
    version: IDENTITE.version,
    maintenant: () => Date.now(),
    repeter: (action, periodeMs) => void fenetre.setInterval(action, periodeMs),
  });
  let store: Store | undefined;
  let comptageEnCours: Promise<void> | undefined;
  let comptageDemande = false;

  const disposition = (): Disposition => (compacte.value ? "compacte" : "large");

  // Counts are asked often (every arrival on the dashboard); one read runs at a time and a
  // request during it runs once more after, so the last change is always counted. `rejoindre`
  // takes the result of a read already running, for callers that changed nothing since it began.
  function recompter(rejoindre = false): Promise<void> {
    if (comptageEnCours) {
      if (!rejoindre) comptageDemande = true;
      return comptageEnCours;
    }
    if (collaborateur) {
      comptes.value = compterTables(client.tables.value);
      return Promise.resolve();
    }
    const courant = store;
    if (!courant) return Promise.resolve();
    comptageEnCours = (async () => {
      do {
        comptageDemande = false;
        const lu = await compterModules(courant);
        if (lu.ok) comptes.value = lu.valeur;
      } while (comptageDemande);
      comptageEnCours = undefined;
    })();
    return comptageEnCours;
  }

  const navigation = creerNavigation({
    droits: computed(() => acces.droits.value),
    get collaborateur() {
      return collaborateur;
    },
    recompter: () => void recompter(),
    fermerDemandeDocument: () => demandesDocument.fermer(),
  });

  // No record changes on this device while it is locked: the count begun behind the unlock screen
  // is the one the dashboard needs.
  // Once the counts are shown, the module tables are read into memory and their search texts
  // computed while the dashboard is on screen, so that the module opened next paints at once.
  const recompterAuDeverrouillage = () =>
    void recompter(true).then(async () => {
      const courant = store;
      if (collaborateur || !courant || !(await courant.prechargerTables()).ok) return;
      const ceder = () => new Promise<void>((r) => fenetre.setTimeout(r, 0));
      for (const module of CATALOGUE) {
        const lus = await courant.lireTable(module.table);
        if (lus.ok) await prechaufferTextes(lus.valeur, ceder);
      }
    });

  const sauvegardeAuto = creerSauvegardeAuto({ store: () => lireStore(), ceder: cederParMessage });

  const acces: Acces = creerAcces({
    // Read at each use: the store opens during the start, after the access state exists.
    get store(): Store {
      return store as Store;
    },
    session,
    preferences,
    // The back stack of the account that locked must not carry another one onto its screens.
    apresDeverrouillage: (compte, precedent) => {
      navigation.afficherAccueil({ recompter: recompterAuDeverrouillage, pileNeuve: precedent?.id !== compte.id });
      void sauvegardeAuto.auDeverrouillage();
    },
    // A document left open would come back over the next account's screens, and practice records
    // would pass for the real ones to whoever unlocks next.
    avantVerrouillage: () => {
      navigation.fermerTiroirs();
      navigation.arreterFormation();
      demandesDocument.fermer();
    },
    surStructure: (profil) => {
      structure.value = profil;
    },
  });

  const lireStore = (): Resultat<Store> => (store ? { ok: true, valeur: store } : { ok: false, message: erreur.value || MESSAGE_BASE_FERMEE });

  const partage = creerPartage({
    store: lireStore,
    utilisateur: () => acces.compteCourant.value,
    structure: () => structure.value,
    // Called when pulled changes were written: open lists read them too.
    recompter: () => {
      arrivees.value++;
      void recompter();
    },
    comptesModifies: () => void acces.rechargerComptes(),
    apresArret: () => void sauvegardeAuto.apresPartage(),
  });

  function appliquerPreferencesCompte(): void {
    const compteId = acces.compteCourant.value?.id;
    const lu = lireTheme(preferences, compteId);
    theme.value = lu;
    appliquerTheme(racine, preferences, lu, compteId);
    tailles.value = appliquerTailles(racine, preferences, disposition(), lireTailles(preferences, disposition(), compteId), compteId);
  }

  function surveillerDisposition(): void {
    const evaluer = () => {
      const m = mesurerFenetre(fenetre);
      const nouvelle = estCompacte(m);
      batch(() => {
        gabarit.value = gabaritPourLargeur(m.largeur);
        if (nouvelle !== compacte.value) {
          compacte.value = nouvelle;
          const compteId = acces.compteCourant.value?.id;
          tailles.value = appliquerTailles(racine, preferences, disposition(), lireTailles(preferences, disposition(), compteId), compteId);
        }
      });
      racine.classList.toggle(CLASSE_COMPACTE, nouvelle);
    };
    fenetre.addEventListener("resize", evaluer);
    fenetre.addEventListener("orientationchange", evaluer);
    // A window can change size without telling (a tablet docked while locked, a hidden tab
    // resized): every new face or screen is checked again before it is drawn.
    effect(() => {
      pret.value;
      acces.etat.value;
      acces.compteCourant.value;
      navigation.ecran.value;
      untracked(evaluer);
    });
  }

  const face = computed(() =>
    choisirFace({ pret: pret.value, erreur: erreur.value, collaborateur, collaborateurConnecte: client.compte.value !== null, acces: acces.etat.value }),
  );

  // The collaborator's face: the signed-in account gives the rights, the main device's tables
  // the counts and its profile the structure.
  function demarrerCollaborateur(): void {
    effect(() => {
      const compte = client.compte.value;
      untracked(() => {
        // Signing out is the collaborator's lock: the next account starts on the real records.
        if (compte?.id !== acces.compteCourant.value?.id) navigation.arreterFormation();
        acces.adopterCompte(compte);
        appliquerPreferencesCompte();
      });
    });
    effect(() => {
      structure.value = client.structure.value;
    });
    effect(() => {
      comptes.value = compterTables(client.tables.value);
    });
  }

  return {
    face,
    erreur,
    get collaborateur() {
      return collaborateur;
    },
    client,
    partage,
    sauvegardeAuto,
    preferences,
    acces,
    navigation,
    structure,
    comptes,
    arrivees,
    theme,
    compacte,
    gabarit,
    clavierOuvert,
    tailles,
    maj,
    messageParametres,
    store: lireStore,

    async demarrer() {
      // Preferences first, so the first painted face already has its theme and sizes.
      appliquerPreferencesCompte();
      surveillerDisposition();
      surveillerClavier((ouvert) => {
        clavierOuvert.value = ouvert;
      }, fenetre);
      // Back requests concern the workspace only; on the other faces there is nothing to go back to.
      const retour = () => {
        if (face.value === "espace") navigation.retour();
      };
      installerGardeHistorique(retour, fenetre);
      fenetre.addEventListener(EVENEMENTS_RETOUR.retour, retour);

      const info = await client.detecter({
        query: fenetre.location.search,
        chemin: fenetre.location.pathname,
        metaPresente: porteMarqueServeurWifi(fenetre.document),
        hotePresent: (dependances.hotePresent ?? hotePresent)(),
      });
      collaborateur = info.estSecondaire;
      if (collaborateur) {
        await client.demarrer();
        demarrerCollaborateur();
        pret.value = true;
        return;
      }
      maj.demarrer();
      const ouvert = await dependances.ouvrirStore();
      if (!ouvert.ok) {
        erreur.value = ouvert.message;
        return;
      }
      store = ouvert.valeur;
      const [, profil] = await Promise.all([acces.demarrer(), store.lireProfilStructure()]);
      if (profil.ok) structure.value = profil.valeur;
      // A reloaded window finds the server it left running and takes its cycle back; the changes
      // the host kept from collaborators reach the registers now, before any unlock, sharing on or off.
      void partage.demarrer();
      // Reading every record must not hold the first paint: when the unlock screen or the assistant
      // shows first, the count starts once it is on screen, and is ready by the time a PIN is typed.
      // A window reopened already unlocked is the day's first unlock as much as a PIN typed.
      if (acces.etat.value === "deverrouille") void recompter().then(() => sauvegardeAuto.auDeverrouillage());
      else fenetre.requestAnimationFrame(() => fenetre.setTimeout(() => void recompter(), 0));
      effect(() => {
        acces.compteCourant.value;
        untracked(appliquerPreferencesCompte);
      });
      // The unlock screen shows the theme stored without account.
      effect(() => {
        if (acces.etat.value !== "verrouille") return;
        const lu = lireTheme(preferences);
        theme.value = lu;
        racine.setAttribute("data-theme", lu);
      });
      pret.value = true;
    },

    recompter,

    basculerTheme() {
      const nouveau = themeInverse(theme.value);
      theme.value = nouveau;
      appliquerTheme(racine, preferences, nouveau, acces.compteCourant.value?.id);
    },

    verrouillerManuellement() {
      const compte = acces.compteCourant.value;
      if (compte) enregistrerTheme(preferences, theme.value, compte.id);
      navigation.fermerTiroirs();
      acces.verrouiller(RAISONS_VERROUILLAGE.manuel);
    },

    deconnecterWifi() {
      navigation.fermerTiroirs();
      void client.deconnecter();
    },

    async connecterCollaborateur(reponse) {
      navigation.afficherAccueil({ recompter: () => void recompter(), pileNeuve: true });
      await client.connecte(reponse);
    },

    changerTailles(nouvelles) {
      tailles.value = appliquerTailles(racine, preferences, disposition(), nouvelles, acces.compteCourant.value?.id, true);
    },

    retablirTailles() {
      tailles.value = appliquerTailles(racine, preferences, disposition(), TAILLES_DEFAUT[disposition()], acces.compteCourant.value?.id, false);
    },

    definirMessageParametres(message) {
      messageParametres.value = message;
    },

    definirStructure(profil) {
      structure.value = profil;
      if (!collaborateur) void partage.changementLocal();
    },

    donneesChangees() {
      if (!collaborateur) void partage.changementLocal();
      return recompter();
    },
  };
}
