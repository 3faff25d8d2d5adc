import { describe, expect, it } from "vitest";
import {
  ajouterInvitation,
  codeInvitation,
  creerInvitation,
  lienInvitation,
  lireInvitations,
  tirerCode,
  validerCode,
  validiteInvitation,
  type Invitation,
} from "./invitation";

const CREE = Date.UTC(2026, 11, 14, 9, 30);
const compte = { id: "c1", identifiant: "caisse", nom_complet: "Awa Mabiala", telephone_whatsapp: "+242 06 000 00 00" };
const invitation = (code: string, statut: Invitation["statut"] = "active"): Invitation => ({
  ...creerInvitation(compte, "http://10.0.0.5:47820", CREE, code),
  statut,
});

describe("invitation code and link", () => {
  it.each([
    [0, "000000"],
    [42, "000042"],
    [999_999, "999999"],
    [1_000_000, "000000"],
    [4_294_967_295, "967295"],
    [-1, "967295"],
  ])("codeInvitation(%i) is %s", (n, code) => {
    expect(codeInvitation(n)).toBe(code);
  });

  it("draws six-digit codes", () => {
    for (let i = 0; i < 20; i++) expect(tirerCode()).toMatch(/^\d{6}$/);
  });

  it.each([
    ["http://10.0.0.5:47820", "http://10.0.0.5:47820/rejoindre-equipe?invite=042917"],
    ["http://10.0.0.5:47820/", "http://10.0.0.5:47820/rejoindre-equipe?invite=042917"],
    ["keldra://app//", "keldra://app/rejoindre-equipe?invite=042917"],
  ])("link on %s", (base, lien) => {
    expect(lienInvitation(base, "042917")).toBe(lien);
  });

  it("fills the record from the account and expires 15 minutes after creation", () => {
    expect(creerInvitation(compte, "http://10.0.0.5:47820/", CREE, "123456")).toEqual({
      code: "123456",
      collaborateur_id: "c1",
      identifiant: "caisse",
      nom_complet: "Awa Mabiala",
      telephone_whatsapp: "+242 06 000 00 00",
      lien_local: "http://10.0.0.5:47820/rejoindre-equipe?invite=123456",
      cree_le: "2026-12-14T09:30:00.000Z",
      expire_le: "2026-12-14T09:45:00.000Z",
      expire_le_ms: CREE + 900_000,
      statut: "active",
    });
    const sansNumero = creerInvitation({ id: "c2", identifiant: "coach" }, "http://h", CREE);
    expect(sansNumero.telephone_whatsapp).toBe("");
    expect(sansNumero.code).toMatch(/^\d{6}$/);
  });
});

describe("invitation list", () => {
  it("puts the new one first and drops the oldest past 30", () => {
    let liste: Invitation[] = [];
    for (let i = 0; i < 31; i++) liste = ajouterInvitation(liste, invitation(codeInvitation(i)));
    expect(liste).toHaveLength(30);
    expect(liste[0]!.code).toBe("000030");
    expect(liste[29]!.code).toBe("000001");
  });

  it.each([
    ["not a list", { a: 1 }, []],
    ["null", null, []],
    ["text", "[]", []],
  ])("reads %s as empty", (_cas, valeur, attendu) => {
    expect(lireInvitations(valeur)).toEqual(attendu);
  });

  it("reads entries tolerantly, keeping unknown fields and filling the expiry from its text", () => {
    const lues = lireInvitations([
      { code: "111111", expire_le: "2026-12-14T09:45:00.000Z", statut: "reservee", note: "garde" },
      { code: "222222", expire_le_ms: 5, expire_le: "2026-12-14T09:45:00.000Z" },
      { code: 333333, statut: "inconnu", expire_le: "pas une date" },
      "pas un objet",
      null,
    ]);
    expect(lues).toHaveLength(3);
    expect(lues[0]).toMatchObject({ code: "111111", expire_le_ms: CREE + 900_000, statut: "reservee", note: "garde", identifiant: "" });
    expect(lues[1]!.expire_le_ms).toBe(5);
    expect(lues[2]).toMatchObject({ code: "", statut: "active", expire_le_ms: 0 });
    expect(validiteInvitation(lues[2]!, CREE).ok).toBe(false);
  });
});

describe("invitation validity", () => {
  const EXPIREE = "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.";
  const UTILISEE = "Cette invitation a déjà été utilisée.";
  it.each([
    ["active, just created", "active", 0, undefined],
    ["active, at exactly 15 minutes", "active", 900_000, undefined],
    ["active, 15 minutes and 1 second", "active", 901_000, EXPIREE],
    ["reserved, in time", "reservee", 60_000, undefined],
    ["consumed, in time", "consommee", 60_000, UTILISEE],
    ["consumed and expired: consumed wins", "consommee", 901_000, UTILISEE],
  ] as const)("%s", (_cas, statut, apres, message) => {
    const resultat = validiteInvitation(invitation("123456", statut), CREE + apres);
    expect(resultat).toEqual(message ? { ok: false, message } : { ok: true });
  });
});

describe("checking a code on the main device", () => {
  const liste = [invitation("555555"), invitation("123456"), invitation("555555", "consommee"), invitation("777777")];

  it.each([
    ["empty", "", "Saisissez le code d'invitation à 6 chiffres."],
    ["five digits", "12345", "Saisissez le code d'invitation à 6 chiffres."],
    ["letters", "12a456", "Saisissez le code d'invitation à 6 chiffres."],
    ["unknown", "000000", "Aucun code d'invitation correspondant trouvé sur cet appareil maître."],
  ])("refuses %s", (_cas, saisi, message) => {
    expect(validerCode(liste, saisi, CREE)).toEqual({ ok: false, message });
  });

  it("consumes every invitation with the code, the newest deciding, and leaves the others", () => {
    const resultat = validerCode(liste, " 555555 ", CREE + 60_000);
    if (!resultat.ok) throw new Error(resultat.message);
    expect(resultat.liste.map((i) => i.statut)).toEqual(["consommee", "active", "consommee", "active"]);
    expect(resultat.invitation).toMatchObject({ code: "555555", statut: "consommee", identifiant: "caisse" });
    expect(liste[0]!.statut).toBe("active");
    expect(validerCode(resultat.liste, "555555", CREE + 60_000)).toEqual({ ok: false, message: "Cette invitation a déjà été utilisée." });
  });

  it("refuses an expired code", () => {
    expect(validerCode(liste, "123456", CREE + 901_000)).toMatchObject({ ok: false, message: expect.stringContaining("a expiré") });
  });
});
