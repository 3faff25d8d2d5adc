// Starts the application as the browser window (--window=browser) with Debian's Chromium under
// Xvfb, and drives that window through Chromium's DevTools: the test's browser stand-in
// (navigateur-de-test.sh) records what the host passed and opens a DevTools port for Playwright.
// The host runs in a process group of its own, and the browser it starts is in that group, so
// stopping or killing the group leaves nothing behind.
//
//   const fenetre = await startBrowserWindow();
//   try { await fenetre.page.... } finally { await fenetre.stop(); }

import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { freeLoopbackPort, HOST_BINARY, processGroup, userFolders, waitUntil } from "./session.mjs";

const NAVIGATEUR = fileURLToPath(new URL("./navigateur-de-test.sh", import.meta.url));
const START_TIMEOUT_MS = 30_000;
const GROUP_EXIT_TIMEOUT_MS = 5_000;

/**
 * The host and its browser window on fresh user folders, or on `storage` (a folder of the caller's,
 * to start again on the same profile, then with the same `port`: the data belong to the origin).
 * `binary`: another build of the application (a test-only host); `env`: variables added to its own.
 * `page` is the window's page once it shows the interface.
 */
export async function startBrowserWindow({ storage: kept, port, binary = HOST_BINARY, env: extra = {} } = {}) {
  if (!process.env.DISPLAY) throw new Error("Aucun affichage graphique : lancez les tests du bureau sous « xvfb-run -a ».");
  if (!existsSync(binary)) throw new Error(`Programme absent : ${binary} (lancez « make build »).`);
  const storage = kept ?? mkdtempSync(join(tmpdir(), "keldra-fenetre-"));
  const windowPort = port ?? (await freeLoopbackPort());
  const devtoolsPort = await freeLoopbackPort();
  const argumentsFile = join(storage, "arguments-navigateur");
  rmSync(argumentsFile, { force: true });
  const { folders, env } = userFolders(storage, {
    KELDRA_BROWSER: NAVIGATEUR,
    KELDRA_WINDOW_PORT: String(windowPort),
    KELDRA_TEST_DEVTOOLS_PORT: String(devtoolsPort),
    KELDRA_TEST_ARGUMENTS: argumentsFile,
    ...extra,
  });

  const host = spawn(binary, ["--window=browser"], { env, detached: true, stdio: ["ignore", "pipe", "pipe"] });
  /** Another start of the program by the same user, in the host's group; its exit code. */
  const startAgain = () =>
    new Promise((resolve) => {
      const again = spawn(binary, ["--window=browser"], { env, stdio: "ignore" });
      again.once("exit", (code) => resolve(code));
    });
  let output = "";
  host.stdout.on("data", (d) => (output += d));
  host.stderr.on("data", (d) => (output += d));
  const pgid = host.pid;
  const ended = new Promise((resolve) => host.once("exit", (code, signal) => resolve({ code, signal })));
  const origin = `http://127.0.0.1:${windowPort}`;

  let browser;
  let stopping;
  const stopAll = async () => {
    await browser?.close().catch(() => {});
    for (const signal of ["SIGTERM", "SIGKILL"]) {
      try {
        process.kill(-pgid, signal);
      } catch {
        break;
      }
      const gone = await waitUntil(() => processGroup(pgid).length === 0, GROUP_EXIT_TIMEOUT_MS, "arrêt").then(
        () => true,
        () => false,
      );
      if (gone) break;
    }
    if (!kept) rmSync(storage, { recursive: true, force: true });
  };
  const stop = () => (stopping ??= stopAll());

  try {
    await waitUntil(
      () => fetch(`http://127.0.0.1:${devtoolsPort}/json/version`).then((r) => r.ok, () => false),
      START_TIMEOUT_MS,
      "démarrage du navigateur",
    );
    browser = await chromium.connectOverCDP(`http://127.0.0.1:${devtoolsPort}`);
    let page;
    await waitUntil(
      () => {
        page = browser.contexts().flatMap((c) => c.pages()).find((p) => p.url() === `${origin}/`);
        return page !== undefined;
      },
      START_TIMEOUT_MS,
      "fenêtre de l'application",
    );
    return {
      page,
      browser,
      origin,
      folders,
      storage,
      pgid,
      ended,
      /** The arguments the host gave the browser, one list per start. */
      browserArguments: () =>
        readFileSync(argumentsFile, "utf8")
          .split("\n")
          .filter(Boolean)
          .reduce((starts, a) => (a.startsWith("--app=") ? [...starts, [a]] : [...starts.slice(0, -1), [...starts.at(-1), a]]), []),
      /** Kills the host and its browser at once, as a power cut or the task manager would. */
      killAll: async () => {
        process.kill(-pgid, "SIGKILL");
        await waitUntil(() => processGroup(pgid).length === 0, GROUP_EXIT_TIMEOUT_MS, "fin du groupe");
      },
      output: () => output,
      startAgain,
      stop,
    };
  } catch (error) {
    await stop();
    throw new Error(`${error.message}\n${output}`);
  }
}
