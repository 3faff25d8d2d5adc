import { describe, expect, it, vi } from "vitest";
import { storeDeTest, valeur } from "../../data/store-de-test";
import { magasinMemoire } from "../../workspace/shell/preferences/magasin-de-test";
import { CLE_PROGRESSION, PROGRESSION_DEFAUT } from "../assistant/progression";
import type { Compte } from "../comptes/compte";
import { hacherSecret, nouveauSel } from "../comptes/hachage";
import { MESSAGES_VERIFICATION } from "../deverrouillage/verification";
import { RAISONS_VERROUILLAGE, type EnvironnementSurveillance } from "../verrouillage/surveillance";
import { creerAcces } from "./acces";
import { CLE_MARQUEUR } from "./marqueur";
import { MESSAGE_PROPRIETAIRE_EXISTANT } from "./proprietaire";

// Few iterations: the derivation itself is tested apart; here only the flow matters.
const hacher = (secret: string, sel: string) => hacherSecret(secret, sel, 2);

const environnement = (): EnvironnementSurveillance => ({
  fenetre: new EventTarget(),
  document: Object.assign(new EventTarget(), { hidden: false }),
  maintenant: () => Date.now(),
  repeter: () => () => undefined,
});

async function appareil() {
  const { store } = await storeDeTest();
  const preferences = magasinMemoire({ [CLE_PROGRESSION]: JSON.stringify({ ...PROGRESSION_DEFAUT, etape: 2 }) });
  const ouvrirOnglet = (session = magasinMemoire()) => {
    const apresDeverrouillage = vi.fn();
    const acces = creerAcces({ store, session, preferences, hacher, environnement: environnement(), apresDeverrouillage });
    return { acces, session, apresDeverrouillage };
  };
  return { store, preferences, ouvrirOnglet };
}

describe("first start and owner creation", () => {
  it("creates the owner, its profile and journal entry, then unlocks", async () => {
    const { store, preferences, ouvrirOnglet } = await appareil();
    const { acces, session, apresDeverrouillage } = ouvrirOnglet();
    await acces.demarrer();
    expect(acces.etat.value).toBe("assistant");

    const resultat = await acces.creerProprietaire({ ...PROGRESSION_DEFAUT, identifiant: "  Patron ", nomOrganisme: "  " }, "246810");
    expect(resultat).toEqual({ ok: true, message: "" });

    const [compte] = valeur(await store.listerComptes());
    expect(compte).toMatchObject({
      identifiant: "Patron",
      nom_affiche: "Patron",
      nom_complet: "Patron",
      role: "proprietaire",
      actif: true,
    });
    expect(compte?.sel_hex).toMatch(/^[0-9a-f]{32}$/);
    expect(compte?.pin_hash_hex).toBe(await hacher("246810", compte?.sel_hex as string));
    expect(JSON.stringify(compte)).not.toContain("246810");
    expect(valeur(await store.lireProfilStructure())).toMatchObject({ nomOrganisme: "Mon Entreprise", signataireFonction: "Le Directeur" });
    expect(valeur(await store.latest())).toMatchObject([
      { utilisateur: "Patron", action: "INITIALISATION", cible: "appareil_maitre", details: "Mon Entreprise" },
    ]);

    expect(session.contenu.get(CLE_MARQUEUR)).toBe(compte?.id);
    expect(preferences.contenu.has(CLE_PROGRESSION)).toBe(false);
    expect(acces.etat.value).toBe("deverrouille");
    expect(acces.compteCourant.value?.id).toBe(compte?.id);
    expect(acces.droits.value.peutGererParametres).toBe(true);
    expect(apresDeverrouillage).toHaveBeenCalledOnce();
  });

  it("refuses a second owner and opens the unlock screen instead", async () => {
    const { ouvrirOnglet } = await appareil();
    const premier = ouvrirOnglet();
    const second = ouvrirOnglet();
    await premier.acces.demarrer();
    await second.acces.demarrer();
    await premier.acces.creerProprietaire(PROGRESSION_DEFAUT, "111111");
    expect(await second.acces.creerProprietaire(PROGRESSION_DEFAUT, "222222")).toEqual({ ok: false, message: MESSAGE_PROPRIETAIRE_EXISTANT });
    expect(second.acces.etat.value).toBe("verrouille");
    expect(second.acces.comptes.value).toHaveLength(1);
  });

  it("a failed check saves nothing", async () => {
    const { store, ouvrirOnglet } = await appareil();
    const { acces } = ouvrirOnglet();
    await acces.demarrer();
    expect(await acces.creerProprietaire(PROGRESSION_DEFAUT, "12345")).toEqual({ ok: false, message: "Le code PIN doit comporter exactement 6 chiffres." });
    expect(valeur(await store.listerComptes())).toEqual([]);
    expect(acces.etat.value).toBe("assistant");
  });
});

describe("unlock and lock", () => {
  async function avecProprietaire() {
    const materiel = await appareil();
    const { acces, session } = materiel.ouvrirOnglet();
    await acces.demarrer();
    await acces.creerProprietaire({ ...PROGRESSION_DEFAUT, identifiant: "patron" }, "246810");
    return { ...materiel, acces, session };
  }

  it("a reload in the same tab stays unlocked; a new tab starts locked", async () => {
    const { ouvrirOnglet, session } = await avecProprietaire();
    const rechargement = ouvrirOnglet(session);
    await rechargement.acces.demarrer();
    expect(rechargement.acces.etat.value).toBe("deverrouille");

    const nouvelOnglet = ouvrirOnglet();
    await nouvelOnglet.acces.demarrer();
    expect(nouvelOnglet.acces.etat.value).toBe("verrouille");
    expect(nouvelOnglet.acces.raison.value).toBe(RAISONS_VERROUILLAGE.demarrage);
  });

  it("locking forgets the marker; a wrong PIN fails; the right one unlocks", async () => {
    const { acces, session } = await avecProprietaire();
    acces.verrouiller(RAISONS_VERROUILLAGE.manuel);
    expect(acces.etat.value).toBe("verrouille");
    expect(acces.raison.value).toBe(RAISONS_VERROUILLAGE.manuel);
    expect(session.contenu.has(CLE_MARQUEUR)).toBe(false);

    expect(await acces.deverrouiller("PATRON", "000000")).toMatchObject({ ok: false, message: "Code PIN incorrect. Veuillez réessayer." });
    expect(acces.etat.value).toBe("verrouille");

    expect((await acces.deverrouiller("PATRON", "246810")).ok).toBe(true);
    expect(acces.etat.value).toBe("deverrouille");
    expect(acces.raison.value).toBe("");
    expect(session.contenu.get(CLE_MARQUEUR)).toBe(acces.compteCourant.value?.id);
  });

  it("a marker naming a revoked account does not unlock", async () => {
    const { store, ouvrirOnglet, session } = await avecProprietaire();
    const [compte] = valeur(await store.listerComptes());
    await store.enregistrerCompte({ ...(compte as NonNullable<typeof compte>), actif: false });
    const onglet = ouvrirOnglet(session);
    await onglet.acces.demarrer();
    expect(onglet.acces.etat.value).toBe("verrouille");
  });
});

describe("an account signed in through the main device", () => {
  it("gives its role's rights without marker nor lock watch, and takes them back at sign-out", async () => {
    const repeter = vi.fn(() => () => undefined);
    const session = magasinMemoire();
    const acces = creerAcces({ store: (await storeDeTest()).store, session, preferences: magasinMemoire(), environnement: { ...environnement(), repeter } });
    const collaborateur: Compte = { id: "c1", identifiant: "caisse", nom_affiche: "caisse", nom_complet: "Awa", role: "operateur", sel_hex: "", pin_hash_hex: "", actif: true, cree_le: "" };
    acces.adopterCompte(collaborateur);
    expect(acces.droits.value).toMatchObject({ peutEcrire: true, peutSupprimer: false, peutVoirAudit: false });
    expect(acces.compteCourant.value?.identifiant).toBe("caisse");
    expect(repeter).not.toHaveBeenCalled();
    expect(session.contenu.size).toBe(0);
    acces.adopterCompte(null);
    expect(acces.droits.value.peutEcrire).toBe(false);
  });
});

describe("accounts changed behind the unlock screen", () => {
  async function caisseChangee(changer: (compte: Compte) => Promise<Compte>) {
    const { store, ouvrirOnglet } = await appareil();
    const premier = ouvrirOnglet();
    await premier.acces.demarrer();
    await premier.acces.creerProprietaire({ ...PROGRESSION_DEFAUT, identifiant: "patron" }, "246810");
    const sel = nouveauSel();
    const caisse: Compte = {
      id: "id-caisse",
      identifiant: "caisse",
      nom_affiche: "caisse",
      nom_complet: "Caisse",
      role: "operateur",
      sel_hex: sel,
      pin_hash_hex: await hacher("135790", sel),
      actif: true,
      cree_le: "2026-01-01T00:00:00.000Z",
    };
    valeur(await store.enregistrerCompte(caisse));
    // This tab read the accounts while the cash-desk account was still as first made.
    const { acces } = ouvrirOnglet();
    await acces.demarrer();
    expect(acces.comptes.value.find((c) => c.id === caisse.id)).toMatchObject({ actif: true, pin_hash_hex: caisse.pin_hash_hex });
    valeur(await store.enregistrerCompte(await changer(caisse)));
    return acces;
  }

  it("a revoked account no longer unlocks with its PIN", async () => {
    const acces = await caisseChangee(async (c) => ({ ...c, actif: false }));
    expect(await acces.deverrouiller("caisse", "135790")).toEqual({ ok: false, message: MESSAGES_VERIFICATION.revoque, pinErrone: false });
    expect(acces.etat.value).toBe("verrouille");
  });

  it("after a PIN change the old PIN fails and the new one unlocks", async () => {
    const acces = await caisseChangee(async (c) => {
      const sel = nouveauSel();
      return { ...c, sel_hex: sel, pin_hash_hex: await hacher("975310", sel) };
    });
    expect(await acces.deverrouiller("caisse", "135790")).toEqual({ ok: false, message: MESSAGES_VERIFICATION.pinIncorrect, pinErrone: true });
    expect(acces.etat.value).toBe("verrouille");
    expect((await acces.deverrouiller("caisse", "975310")).ok).toBe(true);
    expect(acces.compteCourant.value?.id).toBe("id-caisse");
  });
});
