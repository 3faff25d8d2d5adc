// Starts the real application window under WebKitWebDriver and stops everything it started.
// Each session gets its own HOME and XDG folders, so the webview profile (database, preferences)
// and the Documents folder start empty and never touch the user's own.
//
//   const session = await startDesktopSession();
//   try { await session.driver.... } finally { await session.stop(); }
//
// The driver runs in a process group of its own; the application and its web processes are its
// descendants, so stopping the group leaves nothing behind.

import { spawn } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { Builder } from "selenium-webdriver";

export const REPO_ROOT = resolve(fileURLToPath(new URL("../../..", import.meta.url)));
export const BUILD_DIR = join(REPO_ROOT, "build");
export const HOST_BINARY = join(BUILD_DIR, "keldra-gymora");

// The name and version the application reports to the automation session.
const BROWSER_NAME = "KELDRA Gymora";
const DRIVER_START_TIMEOUT_MS = 15_000;
const SESSION_START_TIMEOUT_MS = 30_000;
const APP_EXIT_TIMEOUT_MS = 10_000;
const GROUP_EXIT_TIMEOUT_MS = 5_000;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** `promise`, or a rejection after `ms`; the timer never outlives the race. */
async function withTimeout(promise, ms, what) {
  let timer;
  const expiry = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`délai dépassé : ${what}`)), ms);
  });
  try {
    return await Promise.race([promise, expiry]);
  } finally {
    clearTimeout(timer);
  }
}

export async function freeLoopbackPort() {
  const server = createServer();
  await new Promise((ok, ko) => server.once("error", ko).listen(0, "127.0.0.1", ok));
  const { port } = server.address();
  await new Promise((ok) => server.close(ok));
  return port;
}

export async function waitUntil(condition, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    if (await condition()) return;
    if (Date.now() > deadline) throw new Error(`délai dépassé : ${what}`);
    await sleep(100);
  }
}

/** Process ids whose process group is `pgid` (read from /proc). */
export function processGroup(pgid) {
  const members = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, "utf8");
    } catch {
      continue;
    }
    // Fields after the command name (which may hold spaces) start after the last ")".
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    if (fields[0] !== "Z" && Number(fields[2]) === pgid) members.push(Number(entry));
  }
  return members;
}

/** The user's folders inside `storage` (made owner-only), and the environment that points at them. */
export function userFolders(storage, extra = {}) {
  const folders = Object.fromEntries(
    ["home", "data", "config", "cache", "runtime"].map((name) => [name, join(storage, name)]),
  );
  for (const folder of Object.values(folders)) mkdirSync(folder, { recursive: true, mode: 0o700 });
  const env = {
    ...process.env,
    HOME: folders.home,
    XDG_DATA_HOME: folders.data,
    XDG_CONFIG_HOME: folders.config,
    XDG_CACHE_HOME: folders.cache,
    XDG_RUNTIME_DIR: folders.runtime,
    ...extra,
  };
  return { folders, env };
}

/**
 * Starts WebKitWebDriver on a free loopback port with the application as its browser, and opens a
 * session on the application's own window. Needs a display (run under `xvfb-run -a`).
 * `storage`: a folder of the caller's to keep the user's folders in (to start again on the same
 * profile); by default a fresh one, removed when the session stops.
 * `binary`: another build of the application (a test-only host); `env`: variables added to its own;
 * `capabilities`: WebDriver capabilities added to the session's (a page load strategy, say).
 */
export async function startDesktopSession({ storage: kept, binary = HOST_BINARY, env: extra = {}, capabilities = {} } = {}) {
  if (!process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) {
    throw new Error("Aucun affichage graphique : lancez les tests du bureau sous « xvfb-run -a ».");
  }
  if (!existsSync(binary)) throw new Error(`Programme absent : ${binary} (lancez « make build »).`);

  const storage = kept ?? mkdtempSync(join(tmpdir(), "keldra-bureau-"));
  const { folders, env } = userFolders(storage, extra);

  const port = await freeLoopbackPort();
  const driverProcess = spawn("WebKitWebDriver", [`--port=${port}`, "--host=127.0.0.1"], {
    env,
    detached: true,
    stdio: ["ignore", "pipe", "pipe"],
  });
  let output = "";
  driverProcess.stdout.on("data", (d) => (output += d));
  driverProcess.stderr.on("data", (d) => (output += d));
  const pgid = driverProcess.pid;
  const url = `http://127.0.0.1:${port}`;

  let driver;
  let stopping;
  const stop = () => (stopping ??= stopAll());
  const stopAll = async () => {
    let appEndedWithSession = false;
    if (driver) {
      await withTimeout(driver.quit(), APP_EXIT_TIMEOUT_MS, "fermeture de la session").catch(() => {});
      // Closing the session closes the window, which ends the application and its web processes:
      // only the driver itself should remain in the group.
      appEndedWithSession = await waitUntil(
        () => processGroup(pgid).every((pid) => pid === pgid),
        APP_EXIT_TIMEOUT_MS,
        "fin de l'application",
      ).then(
        () => true,
        () => false,
      );
    }
    for (const signal of ["SIGTERM", "SIGKILL"]) {
      try {
        process.kill(-pgid, signal);
      } catch {
        break; // the group is already empty
      }
      const gone = await waitUntil(() => processGroup(pgid).length === 0, GROUP_EXIT_TIMEOUT_MS, "arrêt").then(
        () => true,
        () => false,
      );
      if (gone) break;
    }
    if (!kept) rmSync(storage, { recursive: true, force: true });
    return { appEndedWithSession, leftBehind: processGroup(pgid) };
  };

  try {
    await waitUntil(
      () => fetch(`${url}/status`).then((r) => r.ok, () => false),
      DRIVER_START_TIMEOUT_MS,
      "démarrage de WebKitWebDriver",
    );
    driver = await withTimeout(
      new Builder()
        .usingServer(url)
        .withCapabilities({
          ...capabilities,
          browserName: BROWSER_NAME,
          "webkitgtk:browserOptions": { binary, args: ["--automation"] },
        })
        .build(),
      SESSION_START_TIMEOUT_MS,
      "ouverture de la session WebDriver",
    );
  } catch (error) {
    await stop();
    throw new Error(`${error.message}\n${output}`);
  }
  return { driver, storage, folders, stop, driverOutput: () => output };
}

/** Saves a screenshot of the window into the build folder; its path. */
export async function saveScreenshot(driver, name) {
  mkdirSync(BUILD_DIR, { recursive: true });
  const path = join(BUILD_DIR, `${name}.png`);
  writeFileSync(path, Buffer.from(await driver.takeScreenshot(), "base64"));
  return path;
}

/**
 * Runs the function `body` in the page with `args`; a promise it returns is awaited. Its outcome as
 * a value: `{ value }` (undefined becomes "(rien)") or `{ error, type }` with the rejection itself.
 */
export function inPage(driver, body, ...args) {
  return driver.executeScript(
    `return Promise.resolve().then(() => (${body})(...arguments)).then(
       (value) => ({ value: value === undefined ? "(rien)" : value }),
       (error) => ({ error, type: typeof error }))`,
    ...args,
  );
}
