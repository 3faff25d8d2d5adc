import { describe, expect, it } from "vitest";
import type { FicheRecue } from "../../data";
import { fusionnerTable } from "./fusion";

const TABLE = "abonnes_salle_fitness";
const fiche = (id: string, version: number | undefined, nom: string, autres: Record<string, unknown> = {}): FicheRecue => ({
  id,
  op_uuid: `op-${id}-${version}-${nom}`,
  version_enregistrement: version,
  cree_le: "2026-01-01T00:00:00.000Z",
  modifie_le: `2026-01-0${version ?? 1}T00:00:00.000Z`,
  nom_client: nom,
  ...autres,
});

const local = fiche("a", 3, "Mabiala");

describe("fusion d'une table reçue", () => {
  it.each([
    { cas: "id inconnu : ajouté", recu: fiche("b", 1, "Nkounkou"), attendu: "ajoutes" },
    { cas: "version supérieure : remplace", recu: fiche("a", 4, "Mabiala B."), attendu: "remplaces" },
    { cas: "version en texte supérieure : remplace", recu: { ...fiche("a", 3, "Mabiala"), version_enregistrement: "10" }, attendu: "remplaces" },
    { cas: "version inférieure : ignorée", recu: fiche("a", 2, "Autre nom"), attendu: "ignore" },
    { cas: "même version, seuls modifie_le et op_uuid changent : ignorée", recu: { ...local, op_uuid: "x", modifie_le: "2027-01-01T00:00:00.000Z" }, attendu: "ignore" },
    { cas: "même version, un champ diffère : conflit", recu: fiche("a", 3, "Mabiala Joseph"), attendu: "conflits" },
    { cas: "même version, un champ en plus : conflit", recu: fiche("a", 3, "Mabiala", { telephone: "06" }), attendu: "conflits" },
    { cas: "même contenu, membres dans un autre ordre : conflit", recu: { nom_client: "Mabiala", ...local }, attendu: "conflits" },
  ])("$cas", ({ recu, attendu }) => {
    const fusion = fusionnerTable([local, fiche("z", 1, "Zola")], [recu], TABLE);
    const ou = (["ajoutes", "remplaces", "conflits"] as const).filter((cle) => fusion[cle].length > 0);
    expect(ou).toEqual(attendu === "ignore" ? [] : [attendu]);
    if (attendu === "conflits") expect(fusion.conflits[0]).toEqual({ table: TABLE, id: "a", local, distant: recu, source: "paquet" });
    else if (attendu !== "ignore") expect(fusion[attendu as "ajoutes" | "remplaces"][0]).toBe(recu);
  });

  it.each([
    { cas: "supprimée ici à la même version : ignorée", version: 3, supprimee: 3, ajoutee: false },
    { cas: "supprimée ici à une version plus récente : ignorée", version: 2, supprimee: 3, ajoutee: false },
    { cas: "modifiée ailleurs après la version supprimée : ajoutée", version: 4, supprimee: 3, ajoutee: true },
    { cas: "supprimée par un marqueur sans version : ignorée", version: 9, supprimee: undefined, ajoutee: false },
  ])("fiche reçue face à un marqueur local — $cas", ({ version, supprimee, ajoutee }) => {
    const marqueur = { table: TABLE, id: "b", deleted_at: "t", deleted_by: "poste1", ...(supprimee === undefined ? {} : { version_enregistrement: supprimee }) };
    const autreTable = { ...marqueur, table: "caisse_salle_fitness", id: "c" };
    const recus = [fiche("b", version, "B"), fiche("c", 1, "C")];
    const fusion = fusionnerTable([], recus, TABLE, [marqueur, autreTable]);
    expect(fusion.ajoutes.map((f) => f.id)).toEqual(ajoutee ? ["b", "c"] : ["c"]);
  });

  it("compare une version absente comme la version 1", () => {
    const sansVersion = fiche("a", undefined, "Mabiala");
    expect(fusionnerTable([fiche("a", 1, "Autre")], [sansVersion], TABLE).conflits).toHaveLength(1);
    expect(fusionnerTable([fiche("a", 2, "Autre")], [sansVersion], TABLE)).toEqual({ ajoutes: [], remplaces: [], conflits: [] });
  });

  it("garde l'ordre du paquet dans chaque liste", () => {
    const recus = [fiche("c", 1, "C"), fiche("a", 5, "A"), fiche("b", 1, "B")];
    const fusion = fusionnerTable([local], recus, TABLE);
    expect(fusion.ajoutes.map((f) => f.id)).toEqual(["c", "b"]);
    expect(fusion.remplaces.map((f) => f.id)).toEqual(["a"]);
  });
});
