// Who may call the host in the real window: the application's own top-level page, and nothing it
// frames. Print pages come as srcdoc frames and the document viewer as blob: documents; both share
// the page's origin, so each tries every door its own window offers.
import assert from "node:assert/strict";
import { existsSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { inPage, startDesktopSession } from "./session.mjs";

const INTERFACE_TIMEOUT_MS = 20_000;
const FRAME_TIMEOUT_MS = 10_000;

// Runs inside a framed document: reports to the page what its own window let it do with the host.
const FRAME_SCRIPT = `
  (async () => {
    const port = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.keldra;
    const pont = window.keldraHote || window.__keldraPont;
    const requete = JSON.stringify({
      cmd: "enregistrer_fichier_local",
      args: { dossierApp: "KELDRA Gymora", nomFichier: "cadre.txt", contenuBase64: "QUJD", ouvrirApres: false },
    });
    let issue;
    if (pont) issue = "pont exposé";
    else if (!port) issue = "refusé";
    else {
      issue = await Promise.resolve()
        .then(() => port.postMessage(requete))
        .then((reponse) => (String(reponse).includes('"ok"') ? "accepté" : "refusé"), () => "refusé");
    }
    parent.postMessage({ cadre: document.body.dataset.cadre, issue }, "*");
  })();
`;

// In the page: frames one srcdoc and one blob: document running FRAME_SCRIPT; their reports by name.
const frameBoth = (script, timeoutMs) =>
  new Promise((resolve) => {
    const reports = {};
    const done = () => resolve(reports);
    setTimeout(done, timeoutMs);
    window.addEventListener("message", (event) => {
      if (!event.data || typeof event.data.cadre !== "string") return;
      reports[event.data.cadre] = event.data.issue;
      if (Object.keys(reports).length === 2) done();
    });
    const html = (name) => `<!doctype html><body data-cadre="${name}"><script>${script}</script></body>`;
    const srcdoc = document.createElement("iframe");
    srcdoc.srcdoc = html("srcdoc");
    const blob = document.createElement("iframe");
    blob.src = URL.createObjectURL(new Blob([html("blob")], { type: "text/html" }));
    document.body.append(srcdoc, blob);
  });

describe("host bridge in the window", () => {
  let session;
  before(async () => {
    session = await startDesktopSession();
    await session.driver.wait(
      async () => (await inPage(session.driver, () => document.readyState)).value === "complete",
      INTERFACE_TIMEOUT_MS,
      "the page never finished loading",
    );
  });
  after(async () => {
    await session?.stop();
  });

  it("answers the application's own page and names the system it runs on", async () => {
    const { driver } = session;
    const page = await inPage(driver, async () => ({
      plateforme: window.keldraHote.plateforme,
      wifi: JSON.parse(await window.keldraHote.invoke("etat_serveur_wifi")).port,
    }));
    assert.deepEqual(page, { value: { plateforme: "linux", wifi: 47820 } });
  });

  it("refuses every call from a srcdoc frame and from a blob: document", async () => {
    const { driver } = session;
    const reports = await inPage(driver, frameBoth, FRAME_SCRIPT, FRAME_TIMEOUT_MS);
    assert.deepEqual(reports, { value: { srcdoc: "refusé", blob: "refusé" } });
    const documents = join(session.folders.home, "Documents");
    const written = existsSync(documents) ? readdirSync(documents, { recursive: true }) : [];
    assert.deepEqual(written.filter((f) => String(f).endsWith("cadre.txt")), []);
  });
});
