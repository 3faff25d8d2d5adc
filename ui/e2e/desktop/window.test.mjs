// The real application window, driven through WebKitWebDriver as a user's session would be.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { inPage, saveScreenshot, startDesktopSession } from "./session.mjs";

const INTERFACE_TIMEOUT_MS = 20_000;
const FIRST_START = "Initialisation de l'appareil maître";
const LINK_REFUSED = "Seule l'ouverture volontaire de WhatsApp est autorisée.";

// A fresh profile opens on the first-start assistant.
async function waitForInterface(driver) {
  await driver.wait(
    async () => String(await driver.executeScript("return document.body ? document.body.innerText : ''")).includes(FIRST_START),
    INTERFACE_TIMEOUT_MS,
    "the first-start assistant never appeared",
  );
}

describe("desktop window", () => {
  let session;
  before(async () => {
    session = await startDesktopSession();
  });
  after(async () => {
    await session?.stop();
  });

  it("opens the interface with the window settings and finds the host", async () => {
    const { driver } = session;
    await waitForInterface(driver);
    const text = await driver.executeScript("return document.body.innerText");
    assert.match(text, /KELDRA Gymora/);
    assert.equal(await driver.getTitle(), "KELDRA Gymora");
    const { width, height } = await driver.manage().window().getRect();
    assert.deepEqual({ width, height }, { width: 1200, height: 800 });
    await saveScreenshot(driver, "desktop-window");
  });

  it("answers the page's calls through the bridge", async () => {
    const { driver } = session;
    const bridge = await inPage(driver, () => ({
      same: window.keldraHote.invoke === window.__keldraPont.invoke,
      replaced: (() => {
        try {
          window.keldraHote = { invoke: () => Promise.resolve("intrus") };
        } catch {
          // strict-mode pages get a TypeError; either way the object stays
        }
        return window.keldraHote.invoke.length;
      })(),
    }));
    assert.deepEqual(bridge, { value: { same: true, replaced: 2 } });

    assert.deepEqual(
      await inPage(driver, (url) => window.keldraHote.invoke("ouvrir_url_externe", { url }), "http://x"),
      { error: LINK_REFUSED, type: "string" },
    );
    assert.deepEqual(await inPage(driver, () => window.__keldraPont.invoke("inconnue", {})), {
      error: "Commande inconnue : « inconnue »",
      type: "string",
    });
    const wifi = await inPage(driver, () => window.keldraHote.invoke("etat_serveur_wifi"));
    assert.deepEqual(JSON.parse(wifi.value), {
      actif: false,
      ip: "127.0.0.1",
      port: 47820,
      url_base: "",
      sessions: [],
      revision: 1,
    });
    // The update commands run on the host's worker pool and answer back on its UI thread; an address
    // off the maker's site is refused there before any connection.
    assert.deepEqual(
      await inPage(driver, () => window.keldraHote.invoke("verifier_manifeste_maj_http", { url: "https://autre.example/m" })),
      { error: "Destination manifeste non autorisée (UNI-33).", type: "string" },
    );

    const saved = await inPage(driver, () =>
      window.keldraHote.invoke("enregistrer_fichier_local", {
        dossierApp: "KELDRA Gymora",
        nomFichier: "essai.txt",
        contenuBase64: "QUJD",
        ouvrirApres: false,
      }),
    );
    const expected = join(session.folders.home, "Documents", "KELDRA Gymora", "essai.txt");
    assert.deepEqual(saved, { value: expected });
    assert.equal(readFileSync(expected, "utf8"), "ABC");
  });

  it("serves the bundle under its content security policy", async () => {
    const { driver } = session;
    const page = await inPage(
      driver,
      () =>
        new Promise((resolve) => {
          const done = (blocked) => resolve({ charset: document.characterSet, secure: window.isSecureContext, blocked });
          document.addEventListener("securitypolicyviolation", (e) => done(e.effectiveDirective), { once: true });
          const img = document.createElement("img");
          img.src = "https://images.example.invalid/x.png";
          document.body.append(img);
          setTimeout(() => done(null), 3000);
        }),
    );
    assert.deepEqual(page, { value: { charset: "UTF-8", secure: true, blocked: "img-src" } });
  });

  it("reloads any in-page address into the interface", async () => {
    const { driver } = session;
    await driver.get("keldra://app/adherents/42?vue=fiche");
    await waitForInterface(driver);
    assert.match(await driver.executeScript("return document.body.innerText"), /KELDRA Gymora/);
  });

  it("ends the application when the session closes, leaving no process behind", async () => {
    const { appEndedWithSession, leftBehind } = await session.stop();
    assert.equal(appEndedWithSession, true);
    assert.deepEqual(leftBehind, []);
  });
});

describe("desktop profile", () => {
  const storage = mkdtempSync(join(tmpdir(), "keldra-profil-"));
  after(() => rmSync(storage, { recursive: true, force: true }));

  // In the page: writes `value` under one key of a small database, or reads it back when null.
  const useStore = (value) =>
    new Promise((resolve, reject) => {
      const request = indexedDB.open("keldra-essai", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("t");
      request.onerror = () => reject(String(request.error));
      request.onsuccess = () => {
        const tx = request.result.transaction("t", "readwrite");
        const store = tx.objectStore("t");
        const op = value === null ? store.get("k") : store.put(value, "k");
        tx.oncomplete = () => resolve(op.result);
        tx.onerror = () => reject(String(tx.error));
      };
    });

  it("keeps the interface's database from one start to the next", async () => {
    const first = await startDesktopSession({ storage });
    try {
      await waitForInterface(first.driver);
      assert.deepEqual(await inPage(first.driver, useStore, "adhérent 1"), { value: "k" });
    } finally {
      await first.stop();
    }
    const second = await startDesktopSession({ storage });
    try {
      await waitForInterface(second.driver);
      assert.deepEqual(await inPage(second.driver, useStore, null), { value: "adhérent 1" });
    } finally {
      await second.stop();
    }
  });
});
