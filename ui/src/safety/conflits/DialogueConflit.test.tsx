// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, describe, expect, it } from "vitest";
import { droitsDe } from "../../access";
import { moduleParTable, type FicheRecue, type Store } from "../../data";
import { storeDeTest, valeur } from "../../data/store-de-test";
import type { ChoixConflit, Conflit } from "./conflit";
import { creerFileConflits } from "./file";
import { DialogueConflit, TEXTE_LOCAL_RELU } from "./DialogueConflit";
import { messageFicheRelue, messageFicheSupprimee, refusConflit, resoudreConflit } from "./resolution";
import { compteDeTest as compte } from "../../access/compte-de-test";

const TABLE = "abonnes_salle_fitness";
const MODULE = moduleParTable(TABLE)!;
const libelle = (cle: string) => MODULE.champs.find((c) => c.cle === cle)!.libelle;
const conteneur = document.createElement("div");
document.body.append(conteneur);
afterEach(() => render(null, conteneur));


const version = (id: string, nom: string, autres: Record<string, unknown> = {}): FicheRecue => ({
  id,
  op_uuid: `op-${id}-${nom}`,
  version_enregistrement: 3,
  cree_le: "2026-01-01T00:00:00.000Z",
  modifie_le: "2026-01-02T00:00:00.000Z",
  est_exemple: false,
  est_formation: false,
  nom_client: nom,
  formule_gym: "Mensuel",
  ...autres,
});

const conflit = (id: string, local: string, distant: string, autres: Record<string, unknown> = {}): Conflit => ({
  table: TABLE,
  id,
  local: version(id, local),
  distant: version(id, distant, autres),
  source: "paquet",
});

async function dessiner(conflits: Conflit[], role = "proprietaire") {
  const { store } = await storeDeTest();
  valeur(await store.synchronisation.stockerRecus(TABLE, conflits.map((c) => c.local)));
  const file = creerFileConflits();
  file.ajouter(conflits);
  const messages: string[] = [];
  const contexte = { store: { ok: true as const, valeur: store }, compte: compte(role), droits: droitsDe(role), file };
  const resoudre = (c: Conflit, choix: ChoixConflit) => {
    const choixApplique = resoudreConflit(contexte, c, choix).then((resultat) => {
      messages.push(resultat.ok ? resultat.valeur : resultat.message);
      return resultat.ok;
    });
    enCours = choixApplique;
    return choixApplique;
  };
  act(() => render(<DialogueConflit file={file} resoudre={resoudre} />, conteneur));
  return { store, file, messages };
}

const dialogue = () => conteneur.querySelector<HTMLElement>('[role="dialog"]');
const titre = () => dialogue()?.querySelector("h2")?.textContent;
const bouton = (nom: string) => [...conteneur.querySelectorAll("button")].find((b) => b.textContent === nom)!;
let enCours: Promise<unknown> = Promise.resolve();
/** Clicks, then lets the choice it started run to its end. */
async function cliquer(nom: string) {
  act(() => bouton(nom).click());
  await act(async () => {
    await enCours;
  });
}

async function stocke(store: Store, id: string) {
  return valeur(await store.lireEnregistrement(TABLE, id))!;
}

describe("dialogue de conflit", () => {
  it("compare les deux versions champ par champ, sans les métadonnées", async () => {
    await dessiner([conflit("0123456789abcdef", "Mabiala", "Mabiala J.", { telephone: "06 555" })]);
    expect(dialogue()?.getAttribute("aria-label")).toBe("Résolution de conflit de synchronisation");
    expect(titre()).toBe("Conflit de synchronisation (1 restant)");
    expect(conteneur.querySelector(".keldra-conflit__module")?.textContent).toBe(`Module : ${MODULE.nom} · Fiche 0123456789ab · Conflit paquet local (.json)`);
    const lignes = [...conteneur.querySelectorAll("tr")].map((tr) => [...tr.children].map((c) => c.textContent));
    expect(lignes[0]).toEqual(["Champ", "Ma version locale (v3)", "Version distante / Maître (v3)"]);
    const corps = [...conteneur.querySelectorAll("tbody tr")];
    expect(corps.map((tr) => tr.children[0]!.textContent)).toEqual([libelle("nom_client"), libelle("formule_gym"), "telephone"]);
    expect(corps.map((tr) => [tr.children[1]!.textContent, tr.children[2]!.textContent])).toEqual([
      ["Mabiala", "Mabiala J."],
      ["Mensuel", "Mensuel"],
      ["—", "06 555"],
    ]);
    expect(corps.map((tr) => tr.classList.contains("keldra-conflit__ligne--differente"))).toEqual([true, false, true]);
  });

  it("applique chaque choix au-dessus des deux versions, avec son entrée de journal, puis passe au suivant", async () => {
    const { store, file, messages } = await dessiner([conflit("a-premier-conflit", "Local A", "Distant A"), conflit("b-second", "Local B", "Distant B")]);
    expect(titre()).toBe("Conflit de synchronisation (2 restants)");

    await cliquer("Garder ma version locale");
    const a = await stocke(store, "a-premier-conflit");
    expect([a.version_enregistrement, a.nom_client]).toEqual([4, "Local A"]);
    expect(a.op_uuid).not.toBe("op-a-premier-conflit-Local A");
    expect(messages).toEqual(["Conflit résolu sur a-premier- (version locale conservée)."]);
    expect(titre()).toBe("Conflit de synchronisation (1 restant)");

    await cliquer("Prendre la version distante");
    const b = await stocke(store, "b-second");
    expect([b.version_enregistrement, b.nom_client, b.cree_le]).toEqual([4, "Distant B", "2026-01-01T00:00:00.000Z"]);
    expect(messages[1]).toBe("Conflit résolu sur b-second (version distante appliquée).");
    expect(valeur(await store.latest()).map((e) => [e.action, e.cible, e.details])).toEqual([
      ["CONFLIT_RESOLU_DISTANT", `${TABLE}:b-second`, "version=4"],
      ["CONFLIT_RESOLU_LOCAL", `${TABLE}:a-premier-conflit`, "version=4"],
    ]);
    expect(file.conflits.value).toEqual([]);
    expect(dialogue()).toBeNull();
  });

  it.each<[string, ChoixConflit]>([
    ["Garder ma version locale", "local"],
    ["Prendre la version distante", "distant"],
  ])("« %s » n'écrase pas une modification faite pendant la comparaison : le dialogue la relit", async (nom) => {
    const { store, file, messages } = await dessiner([conflit("a-modifiee-ici", "Local", "Distant")]);
    const modifiee = valeur(await store.upsert(TABLE, { id: "a-modifiee-ici", nom_client: "Changé ici" }, "proprietaire"));

    await cliquer(nom);
    expect(await stocke(store, "a-modifiee-ici")).toEqual(modifiee);
    expect(valeur(await store.latest()).map((e) => e.action)).toEqual(["MODIFICATION"]);
    const [relu] = file.conflits.value;
    expect(messages).toEqual([messageFicheRelue(relu!)]);
    expect(relu).toMatchObject({ id: "a-modifiee-ici", local: modifiee, localRelu: true });
    expect(conteneur.querySelector(".keldra-conflit__relu")?.textContent).toBe(TEXTE_LOCAL_RELU);
    expect([...conteneur.querySelectorAll("thead th")].map((th) => th.textContent)[1]).toBe("Ma version locale (v4)");
    expect(conteneur.querySelector("tbody tr")!.children[1]!.textContent).toBe("Changé ici");

    await cliquer("Garder ma version locale");
    const gardee = await stocke(store, "a-modifiee-ici");
    expect([gardee.version_enregistrement, gardee.nom_client]).toEqual([5, "Changé ici"]);
    expect(dialogue()).toBeNull();
  });

  it("une fiche supprimée pendant la comparaison n'est pas recréée et son conflit est retiré", async () => {
    const { store, file, messages } = await dessiner([conflit("a-supprimee", "Local A", "Distant A"), conflit("b-suivant", "Local B", "Distant B")]);
    valeur(await store.deleteMany(TABLE, ["a-supprimee"], "proprietaire"));
    const [premier] = file.conflits.value;

    await cliquer("Prendre la version distante");
    expect(valeur(await store.lireEnregistrement(TABLE, "a-supprimee"))).toBeUndefined();
    expect(messages).toEqual([messageFicheSupprimee(premier!)]);
    expect(file.conflits.value.map((c) => c.id)).toEqual(["b-suivant"]);
    expect(titre()).toBe("Conflit de synchronisation (1 restant)");
  });

  it("garde le conflit en tête et réactive les boutons quand le choix échoue", async () => {
    const { store, file, messages } = await dessiner([conflit("a", "Local", "Distant")], "lecteur");
    await cliquer("Prendre la version distante");
    expect(messages).toEqual([refusConflit("lecteur")]);
    expect(file.conflits.value).toHaveLength(1);
    expect(["Prendre la version distante", "Garder ma version locale", "Reporter"].map((n) => bouton(n).disabled)).toEqual([false, false, false]);
    expect((await stocke(store, "a")).nom_client).toBe("Local");
  });

  it("désactive les trois boutons pendant que le choix s'applique", async () => {
    const file = creerFileConflits();
    file.ajouter([conflit("a", "Local", "Distant")]);
    let terminer: (fait: boolean) => void = () => undefined;
    const resoudre = () => new Promise<boolean>((r) => (terminer = r));
    act(() => render(<DialogueConflit file={file} resoudre={resoudre} />, conteneur));
    act(() => bouton("Garder ma version locale").click());
    expect(["Prendre la version distante", "Garder ma version locale", "Reporter"].map((n) => bouton(n).disabled)).toEqual([true, true, true]);
    await act(async () => terminer(true));
    expect(dialogue()).toBeNull();
  });

  it.each([
    ["« Reporter »", () => bouton("Reporter").click()],
    ["Échap", () => dialogue()!.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))],
  ])("%s vide toute la file sans rien écrire", async (_cas, reporter) => {
    const { store, file } = await dessiner([conflit("a", "Local A", "Distant A"), conflit("b", "Local B", "Distant B")]);
    act(reporter);
    expect(file.conflits.value).toEqual([]);
    expect(dialogue()).toBeNull();
    expect(valeur(await store.latest())).toEqual([]);
  });
});
