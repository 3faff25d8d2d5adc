import { describe, expect, it } from "vitest";
import { PROFIL_STRUCTURE_DEFAUT } from "../../data";
import { avecExpirationMs, construireSnapshot, serialiserSnapshot, type SourceSnapshot } from "./snapshot";

const SOURCE: SourceSnapshot = {
  tables: { abonnes_salle_fitness: [{ id: "a1", est_formation: false }, { id: "a2", est_formation: true }, { id: "a3" }] },
  comptes: [{ id: "c1", identifiant: "awa", sel_hex: "00", pin_hash_hex: "aa" }],
  structureStockee: undefined,
  structureEnUsage: { ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Salle en usage" },
  invitationsStockees: undefined,
  invitationsEnMemoire: [{ code: "042917", expire_le_ms: 5 }],
  marqueurs: [{ table: "abonnes_salle_fitness", id: "z", deleted_at: "t", deleted_by: "awa" }],
  parametres: { tarifs_formules: { "Trimestriel Fidélité": { prix: 40000, mois: 3 } }, jamais_enregistre: undefined },
};

describe("shared snapshot", () => {
  it("takes the profile and invitations in use when none are stored, and leaves practice records out", () => {
    const snapshot = construireSnapshot(SOURCE);
    expect(Object.keys(snapshot).sort()).toEqual(
      ["app_nom", "app_version", "comptes", "identifiant_paquet", "invitations", "parametres", "structure", "tables", "tombstones"].sort(),
    );
    expect(snapshot).toMatchObject({ app_nom: "KELDRA Gymora", app_version: "2.1.0", identifiant_paquet: "com.keldra.gymora" });
    expect(snapshot.tables["abonnes_salle_fitness"]!.map((f) => (f as { id: string }).id)).toEqual(["a1", "a3"]);
    expect(snapshot.structure.nomOrganisme).toBe("Salle en usage");
    expect(snapshot.invitations).toEqual([{ code: "042917", expire_le_ms: 5 }]);
    expect(snapshot.comptes).toEqual(SOURCE.comptes);
    expect(snapshot.tombstones).toEqual(SOURCE.marqueurs);
    expect(snapshot.parametres).toEqual({ tarifs_formules: { "Trimestriel Fidélité": { prix: 40000, mois: 3 } } });
  });

  it("prefers what is stored, the profile laid over the defaults, even an empty invitation list", () => {
    const snapshot = construireSnapshot({ ...SOURCE, structureStockee: { nomOrganisme: "Salle Atlas", autre: 1 }, invitationsStockees: [] });
    expect(snapshot.structure).toEqual({ ...PROFIL_STRUCTURE_DEFAUT, nomOrganisme: "Salle Atlas", autre: 1 });
    expect(snapshot.invitations).toEqual([]);
  });

  it.each([
    ["fills the number from the text", { expire_le: "2026-12-01T10:15:00.000Z" }, { expire_le: "2026-12-01T10:15:00.000Z", expire_le_ms: 1796120100000 }],
    ["keeps a number already there", { expire_le: "2026-12-01T10:15:00.000Z", expire_le_ms: 7 }, { expire_le: "2026-12-01T10:15:00.000Z", expire_le_ms: 7 }],
    ["adds nothing for a text that is no date", { expire_le: "demain" }, { expire_le: "demain" }],
    ["adds nothing without a text", { code: "1" }, { code: "1" }],
  ])("invitation expiry in milliseconds: %s", (_cas, invitation, attendu) => {
    expect(avecExpirationMs(invitation)).toEqual(attendu);
  });

  it("serialises as JSON.stringify does, and a frozen record changed by a new copy is not served from before", () => {
    const figee = Object.freeze({ id: "f1", nom: "Élodie \"la coach\"", montant: 15000, vide: null, notes: ["a", "b"] });
    const source = { ...SOURCE, tables: { abonnes_salle_fitness: [figee, { id: "libre", x: undefined }], caisse_salle_fitness: [] } };
    const snapshot = construireSnapshot(source);
    expect(serialiserSnapshot(snapshot)).toBe(JSON.stringify(snapshot));
    expect(serialiserSnapshot(snapshot)).toBe(JSON.stringify(snapshot));

    const modifiee = Object.freeze({ ...figee, nom: "Autre" });
    const suivant = construireSnapshot({ ...source, tables: { abonnes_salle_fitness: [modifiee] } });
    expect(JSON.parse(serialiserSnapshot(suivant)).tables.abonnes_salle_fitness).toEqual([modifiee]);
  });
});
