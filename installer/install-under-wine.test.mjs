// The per-user installer in a fresh Wine prefix, as a user without administrator rights runs it:
// silent install, what it puts in place, waiting for a running application, silent uninstall that
// keeps the user's data. Run by scripts/test-windows, which provides:
//   KELDRA_WINE_TEMPLATE  a prefix made for this run, link-copied here
//   KELDRA_SETUP          the installer (default: build-windows/keldra-gymora-setup.exe)
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { cpSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const template = process.env.KELDRA_WINE_TEMPLATE;
const setup = process.env.KELDRA_SETUP ?? join(root, "build-windows", "keldra-gymora-setup.exe");
const builtProgram = join(dirname(setup), "keldra-gymora.exe");

// The identity the installer was built from (host/identity.hpp), read as the build reads it.
const identityText = readFileSync(join(root, "host", "identity.hpp"), "utf8");
const identity = (field) => new RegExp(`\\.${field} = "([^"]+)"`).exec(identityText)[1];
const productName = identity("product_name");
const version = identity("version");
const packageId = identity("package_id");

const prefix = join(dirname(template ?? root), `keldra-wine-installer-${process.pid}`);
const home = `${prefix}-home`;
const env = {
  ...process.env,
  WINEPREFIX: prefix,
  HOME: home,
  WINEDEBUG: "-all",
  // No Mono/Gecko prompt, and no menu entries written into HOME for the shortcuts.
  WINEDLLOVERRIDES: "mscoree,mshtml=;winemenubuilder.exe=d",
  DISPLAY: "",
  WAYLAND_DISPLAY: "",
};

let user = "";
const inUser = (...parts) => join(user, ...parts);
const installFolder = () => inUser("AppData", "Local", "Programs", productName);
const installedProgram = () => join(installFolder(), "keldra-gymora.exe");
const shortcuts = () => [
  inUser("AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs", `${productName}.lnk`),
  inUser("Desktop", `${productName}.lnk`),
];
const privateData = () => inUser("AppData", "Local", packageId);

/** Exit code and output of a Windows program, once it has ended. */
function wine(args, { input } = {}) {
  return new Promise((resolve) => {
    const child = spawn("wine", args, { env, stdio: ["pipe", "pipe", "ignore"] });
    let output = "";
    child.stdout.on("data", (piece) => (output += piece));
    child.on("close", (code) => resolve({ code, output }));
    child.stdin.end(input ?? "");
  });
}

/** Waits until every program of the prefix has ended and the registry is on disk. */
function settle() {
  spawnSync("wineserver", ["-w"], { env, timeout: 60_000 });
}

/** The values of one key of the user's hive, as Wine saved them; undefined when the key is absent. */
function userKey(path) {
  const header = `[${path.replaceAll("\\", "\\\\")}]`;
  const lines = readFileSync(join(prefix, "user.reg"), "utf8").split("\n");
  const start = lines.findIndex((line) => line.startsWith(`${header} `));
  if (start < 0) return undefined;
  const values = {};
  for (const line of lines.slice(start + 1)) {
    if (line.trim() === "") break;
    const m = /^"((?:[^"\\]|\\.)*)"=(?:"((?:[^"\\]|\\.)*)"|dword:([0-9a-f]{8}))$/.exec(line);
    if (!m) continue;
    values[m[1]] = m[3] === undefined ? m[2].replace(/\\(.)/g, "$1") : parseInt(m[3], 16);
  }
  return values;
}
const uninstallKey = `Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${packageId}`;

const windowsPath = (path) => `C:\\users\\${user.split("/").pop()}\\${path.slice(user.length + 1).replaceAll("/", "\\")}`;

before(() => {
  assert.ok(template, "KELDRA_WINE_TEMPLATE names the run's Wine prefix (scripts/test-windows)");
  assert.ok(existsSync(setup), `${setup} is built (scripts/build-windows)`);
  rmSync(prefix, { recursive: true, force: true });
  rmSync(home, { recursive: true, force: true });
  mkdirSync(home);
  // Hard links, as Wine replaces the files it changes; the registry files themselves are copied.
  assert.equal(spawnSync("cp", ["-al", template, prefix]).status, 0);
  for (const name of readdirSync(template)) {
    if (!statSync(join(template, name)).isFile()) continue;
    rmSync(join(prefix, name));
    cpSync(join(template, name), join(prefix, name));
  }
  const users = join(prefix, "drive_c", "users");
  user = join(users, readdirSync(users).find((name) => name !== "Public"));
  // The prefix's Desktop and Documents lead into the HOME of whoever made the template: this
  // prefix gets folders of its own.
  for (const folder of ["Desktop", "Documents"]) {
    rmSync(inUser(folder), { recursive: true, force: true });
    mkdirSync(inUser(folder));
  }
});

after(() => {
  spawnSync("wineserver", ["-k"], { env, timeout: 10_000 });
  settle();
  rmSync(prefix, { recursive: true, force: true });
  rmSync(home, { recursive: true, force: true });
});

test("a silent install puts the program, its shortcuts and its uninstall entry in the user's profile", async () => {
  const { code } = await wine([setup, "/S"]);
  settle();
  assert.equal(code, 0);
  assert.deepEqual(readFileSync(installedProgram()), readFileSync(builtProgram));
  assert.ok(existsSync(join(installFolder(), "uninstall.exe")));
  for (const shortcut of shortcuts()) {
    // A shell link names its target in the system's code page or in UTF-16.
    const link = readFileSync(shortcut);
    assert.ok(link.includes("keldra-gymora.exe", "latin1") || link.includes("keldra-gymora.exe", "utf16le"), shortcut);
  }
  const entry = userKey(uninstallKey);
  assert.ok(entry, "uninstall entry under HKCU");
  const uninstaller = `"${windowsPath(join(installFolder(), "uninstall.exe"))}"`;
  assert.equal(entry.DisplayName, productName);
  assert.equal(entry.DisplayVersion, version);
  assert.equal(entry.InstallLocation, windowsPath(installFolder()));
  assert.equal(entry.UninstallString, uninstaller);
  assert.equal(entry.QuietUninstallString, `${uninstaller} /S`);
});

test("the installed program saves into the user's Documents through its stdio bridge", async () => {
  const request = {
    cmd: "enregistrer_fichier_local",
    args: { dossierApp: productName, nomFichier: "recu.txt", contenuBase64: "QUJD", ouvrirApres: false },
  };
  const { code, output } = await wine([installedProgram(), "--bridge-stdio"], { input: `${JSON.stringify(request)}\n` });
  assert.equal(code, 0);
  const saved = inUser("Documents", productName, "recu.txt");
  assert.deepEqual(JSON.parse(output), { ok: windowsPath(saved) });
  assert.equal(readFileSync(saved, "utf8"), "ABC");
});

test("an install waits for the running application to end before replacing it", { timeout: 60_000 }, async () => {
  const running = spawn("wine", [installedProgram(), "--bridge-stdio"], { env, stdio: ["pipe", "pipe", "ignore"] });
  const ended = new Promise((resolve) => running.on("close", resolve));
  let setupCode;
  try {
    // Its first answer shows it is up.
    const up = new Promise((resolve) => running.stdout.once("data", resolve));
    running.stdin.write(`${JSON.stringify({ cmd: "ouvrir_url_externe", args: { url: "https://example.com/" } })}\n`);
    await up;

    const installing = wine([setup, "/S"]).then(({ code }) => (setupCode = code));
    await new Promise((resolve) => setTimeout(resolve, 3000));
    assert.equal(setupCode, undefined, "the installer is still waiting");

    running.stdin.end();
    await ended;
    await installing;
  } finally {
    running.stdin.end();
    await ended;
  }
  assert.equal(setupCode, 0);
  assert.deepEqual(readFileSync(installedProgram()), readFileSync(builtProgram));
});

test("a silent uninstall removes the program, its shortcuts and its entry, and keeps the user's data", async () => {
  const kept = [
    join(privateData(), "database.bin"),
    join(privateData(), "browser-profile", "Default", "Preferences"),
    inUser("Documents", productName, "recu.txt"),
  ];
  for (const file of kept.slice(0, 2)) {
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, "donnée");
  }

  // The uninstaller runs from a copy of itself and returns at once: the prefix settles after it.
  const { code } = await wine([join(installFolder(), "uninstall.exe"), "/S"]);
  settle();
  assert.equal(code, 0);
  assert.equal(existsSync(installFolder()), false);
  for (const shortcut of shortcuts()) assert.equal(existsSync(shortcut), false, shortcut);
  assert.equal(userKey(uninstallKey), undefined);
  for (const file of kept) assert.ok(existsSync(file), file);
});
