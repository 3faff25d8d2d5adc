// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { enregistrerFichier, partagerFichier } from "./fichiers";
import { installerHoteFactice, retirerHoteFactice } from "./hoteFactice";
import { DELAI_LIBERATION_ADRESSE_MS } from "./telechargement";

afterEach(() => {
  retirerHoteFactice();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("saving a file through the host", () => {
  it("sends the application folder, the name, the content and the open flag, and reports the path", async () => {
    const chemin = "C:\\Users\\awa\\Documents\\KELDRA Gymora\\a.txt";
    const invoke = installerHoteFactice({ enregistrer_fichier_local: chemin });
    expect(await enregistrerFichier("a.txt", "text/plain", "QUJD")).toEqual({
      ok: true,
      chemin,
      message: `Fichier enregistré dans : ${chemin}`,
    });
    expect(invoke).toHaveBeenCalledWith("enregistrer_fichier_local", {
      dossierApp: "KELDRA Gymora",
      nomFichier: "a.txt",
      contenuBase64: "QUJD",
      ouvrirApres: false,
    });

    await enregistrerFichier("c.pdf", "application/pdf", "QUJD", true);
    expect(invoke).toHaveBeenLastCalledWith("enregistrer_fichier_local", expect.objectContaining({ ouvrirApres: true }));
  });

  it("embeds the host's error in its message, naming no system, and opens nothing itself", async () => {
    const invoke = installerHoteFactice({ enregistrer_fichier_local: { rejet: "Caractère base64 invalide" } });
    const ouvrir = vi.spyOn(window, "open").mockImplementation(() => null);
    const cliquer = vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(() => undefined);
    expect(await enregistrerFichier("a.pdf", "application/pdf", "QU-D", true)).toEqual({
      ok: false,
      message: "Échec d'enregistrement local : Caractère base64 invalide",
    });
    expect(invoke).toHaveBeenCalledOnce();
    expect(ouvrir).not.toHaveBeenCalled();
    expect(cliquer).not.toHaveBeenCalled();
  });
});

describe("saving a file in a plain browser", () => {
  let blobs: Blob[];
  let liens: { download: string; href: string; dansLaPage: boolean }[];

  beforeEach(() => {
    vi.useFakeTimers();
    blobs = [];
    liens = [];
    vi.spyOn(URL, "createObjectURL").mockImplementation((objet) => {
      blobs.push(objet as Blob);
      return "blob:keldra/1";
    });
    vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => undefined);
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      liens.push({ download: this.download, href: this.href, dansLaPage: this.isConnected });
    });
  });

  it("downloads the decoded bytes under the given name and releases the address later", async () => {
    expect(await enregistrerFichier("Reçu n°5.csv", "text/csv;charset=utf-8", "QUJD")).toEqual({
      ok: true,
      chemin: "Reçu n°5.csv",
      message: "Fichier « Reçu n°5.csv » téléchargé.",
    });
    expect(liens).toEqual([{ download: "Reçu n°5.csv", href: "blob:keldra/1", dansLaPage: true }]);
    expect(document.querySelector("a")).toBeNull();
    expect(blobs[0]!.type).toBe("text/csv;charset=utf-8");
    expect(new Uint8Array(await blobs[0]!.arrayBuffer())).toEqual(new Uint8Array([65, 66, 67]));

    vi.advanceTimersByTime(DELAI_LIBERATION_ADRESSE_MS - 1);
    expect(URL.revokeObjectURL).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith("blob:keldra/1");
  });

  it("reports invalid content without downloading anything", async () => {
    const resultat = await enregistrerFichier("a.txt", "text/plain", "QU-D");
    expect(resultat.ok).toBe(false);
    expect(resultat.message).toMatch(/^Échec du téléchargement : ./);
    expect(resultat.chemin).toBeUndefined();
    expect(liens).toEqual([]);
  });

  it("removes the link even when the click fails", async () => {
    vi.mocked(HTMLAnchorElement.prototype.click).mockImplementation(() => {
      throw new Error("bloqué");
    });
    expect(await enregistrerFichier("a.txt", "text/plain", "QUJD")).toEqual({
      ok: false,
      message: "Échec du téléchargement : bloqué",
    });
    expect(document.querySelector("a")).toBeNull();
  });
});

describe("sharing a file", () => {
  it("saves without opening and names where the file is", async () => {
    const invoke = installerHoteFactice({ enregistrer_fichier_local: "C:\\Docs\\KELDRA Gymora\\doc.pdf" });
    expect(await partagerFichier("doc.pdf", "application/pdf", "QUJD")).toEqual({
      ok: true,
      chemin: "C:\\Docs\\KELDRA Gymora\\doc.pdf",
      message: "Fichier prêt à partager : C:\\Docs\\KELDRA Gymora\\doc.pdf",
    });
    expect(invoke).toHaveBeenCalledWith("enregistrer_fichier_local", expect.objectContaining({ ouvrirApres: false }));
  });

  it("names the file when the browser downloaded it", async () => {
    vi.spyOn(URL, "createObjectURL").mockReturnValue("blob:keldra/2");
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(() => undefined);
    expect((await partagerFichier("doc.pdf", "application/pdf", "QUJD")).message).toBe(
      "Fichier prêt à partager : doc.pdf",
    );
  });

  it("passes the save's failure on", async () => {
    installerHoteFactice({ enregistrer_fichier_local: { rejet: "Écriture fichier impossible : disque plein" } });
    expect(await partagerFichier("doc.pdf", "application/pdf", "QUJD")).toEqual({
      ok: false,
      message: "Échec d'enregistrement local : Écriture fichier impossible : disque plein",
    });
  });
});
