// The per-user installer in a fresh Wine prefix, as a user without administrator rights runs it:
// silent install, what it puts in place, waiting for a running application, silent uninstall that
// keeps the user's data; in between, the installed program opens its window in a stand-in browser
// and answers the page and its bridge on 127.0.0.1. Run by scripts/test-windows, which provides:
//   KELDRA_WINE_TEMPLATE  a prefix made for this run, link-copied here
//   KELDRA_SETUP          the installer (default: build-windows/keldra-gymora-setup.exe)
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { connect, createServer } from "node:net";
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

/** A port nobody listens on now. */
function freePort() {
  return new Promise((resolve) => {
    const server = createServer().listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

/** One HTTP/1.1 exchange written by hand (Host and Origin included): status, head and body. */
function exchange(port, request) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, "127.0.0.1", () => socket.end(request));
    let received = Buffer.alloc(0);
    socket.on("data", (piece) => (received = Buffer.concat([received, piece])));
    socket.on("error", reject);
    socket.on("close", () => {
      const text = received.toString("utf8");
      const end = text.indexOf("\r\n\r\n");
      resolve({ status: Number(text.slice(9, 12)), head: text.slice(0, end), body: text.slice(end + 4) });
    });
  });
}

/** A page's keep-alive, held open until the returned function is called. */
function holdKeepAlive(port, cookie) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, "127.0.0.1", () =>
      socket.write(`GET /_keldra/vie HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nCookie: ${cookie}\r\n\r\n`),
    );
    socket.once("data", (piece) => {
      assert.match(piece.toString(), /^HTTP\/1\.1 200 /);
      resolve(() => socket.destroy());
    });
    socket.on("error", reject);
  });
}

async function waitFor(condition, limitMs, what) {
  const end = Date.now() + limitMs;
  while (!condition()) {
    assert.ok(Date.now() < end, what);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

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
  // Windows without a display: Wine's null graphics driver (the stand-in browser keeps a window).
  const userHive = join(prefix, "user.reg");
  writeFileSync(userHive, `${readFileSync(userHive, "utf8")}\n[Software\\\\Wine\\\\Drivers] 0\n"Graphics"="null"\n`);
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

test("the installed program opens its window in the browser it is given, and only that window's page may call the bridge", { timeout: 90_000 }, async () => {
  const browserFolder = join(prefix, "drive_c", "keldra-test");
  mkdirSync(browserFolder, { recursive: true });
  const compiled = spawnSync("x86_64-w64-mingw32-gcc-posix", [
    "-municode", "-O1", join(root, "installer", "stand_in_browser.c"), "-o", join(browserFolder, "navigateur.exe"),
  ]);
  assert.equal(compiled.status, 0, compiled.stderr?.toString());
  const port = await freePort();
  const authority = `127.0.0.1:${port}`;
  const host = spawn("wine", [installedProgram()], {
    env: { ...env, KELDRA_BROWSER: "C:\\keldra-test\\navigateur.exe", KELDRA_WINDOW_PORT: String(port) },
    stdio: "ignore",
  });
  let hostCode;
  const hostEnded = new Promise((resolve) => host.on("close", (code) => resolve((hostCode = code))));
  try {
    const recorded = join(browserFolder, "arguments.txt");
    await waitFor(() => existsSync(recorded) || hostCode !== undefined, 30_000, "the browser was started");
    const [app, ...others] = readFileSync(recorded, "utf8").trim().split("\n");
    const launch = new RegExp(`^--app=http://127\\.0\\.0\\.1:${port}(/_keldra/ouvrir\\?jeton=[0-9a-f]{64})$`).exec(app);
    assert.ok(launch, app);
    assert.deepEqual(others, [
      `--user-data-dir=${windowsPath(join(privateData(), "navigateur"))}`,
      "--no-first-run",
      "--no-default-browser-check",
      "--window-size=1200,800",
    ]);

    const opened = await exchange(port, `GET ${launch[1]} HTTP/1.1\r\nHost: ${authority}\r\n\r\n`);
    assert.equal(opened.status, 303);
    const cookie = /Set-Cookie: (keldra-session=[0-9a-f]{64});/.exec(opened.head)[1];
    const session = cookie.split("=")[1];
    const page = await exchange(port, `GET / HTTP/1.1\r\nHost: ${authority}\r\n\r\n`);
    assert.equal(page.status, 200);
    assert.match(page.body, /<html/);

    const save = JSON.stringify({
      cmd: "enregistrer_fichier_local",
      args: { dossierApp: productName, nomFichier: "fenetre.txt", contenuBase64: "QUJD", ouvrirApres: false },
    });
    const call = (headers) =>
      exchange(port, `POST /_keldra/pont HTTP/1.1\r\n${headers}Content-Length: ${Buffer.byteLength(save)}\r\n\r\n${save}`);
    const ownHost = `Host: ${authority}\r\n`;
    const ownOrigin = `Origin: http://${authority}\r\n`;
    const json = "Content-Type: application/json\r\n";
    const refused = [
      ["no secret", ownHost + ownOrigin + json],
      ["a wrong secret", `${ownHost}${ownOrigin}${json}Cookie: keldra-session=${"a".repeat(64)}\r\n`],
      ["another Host", `Host: localhost:${port}\r\n${json}Cookie: ${cookie}\r\n`],
      ["another Origin", `${ownHost}Origin: https://evil.example\r\n${json}Cookie: ${cookie}\r\n`],
      ["a cross-site form post", `${ownHost}Origin: https://evil.example\r\nContent-Type: application/x-www-form-urlencoded\r\n`],
    ];
    for (const [name, headers] of refused) {
      const answer = await call(headers);
      assert.equal(answer.status, 403, name);
      assert.ok(!answer.body.includes(session), name);
    }
    const saved = inUser("Documents", productName, "fenetre.txt");
    assert.equal(existsSync(saved), false, "a refused call wrote a file");

    const answer = await call(`${ownHost}${ownOrigin}${json}Cookie: ${cookie}\r\n`);
    assert.equal(answer.status, 200, answer.head);
    assert.deepEqual(JSON.parse(answer.body), { ok: windowsPath(saved) });
    assert.equal(readFileSync(saved, "utf8"), "ABC");

    // The window closes: its browser ends, then its page's keep-alive.
    const leave = await holdKeepAlive(port, cookie);
    writeFileSync(join(browserFolder, "stop"), "");
    await new Promise((resolve) => setTimeout(resolve, 500));
    leave();
    await hostEnded;
    assert.equal(hostCode, 0);
  } finally {
    writeFileSync(join(browserFolder, "stop"), "");
    await hostEnded;
  }
});

test("a silent uninstall removes the program, its shortcuts and its entry, and keeps the user's data", async () => {
  const kept = [
    join(privateData(), "database.bin"),
    join(privateData(), "navigateur", "Default", "Preferences"),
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
