// What a collaborator's refresh costs on the Wi-Fi with 20 000 cash-desk records on the server: the
// idle refresh once the copy is current (a conditional read answered 304), and a full snapshot sent
// with gzip, both counted in bytes on the connection against the plain answer of the same data.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gunzipSync } from "node:zlib";
import { lancerHoteStdio, portLibre } from "./hote-stdio.mjs";

const root = new URL("../..", import.meta.url).pathname;
const hostBin = join(root, "build/keldra-gymora");
const RECORDS = 20_000;
const ROUNDS = 5;
const work = mkdtempSync(join(tmpdir(), "keldra-lan-transfert-"));

// ---- the records: the cash-desk operations every benchmark uses --------------------------------
const typescript = createRequire(join(root, "ui", "package.json"))("typescript");
const caisseSource = typescript.transpileModule(readFileSync(join(root, "bench/commun/caisse.ts"), "utf8"), {
  compilerOptions: { module: typescript.ModuleKind.ESNext, target: typescript.ScriptTarget.ES2022 },
}).outputText;
const { enregistrementCaisse } = await import(`data:text/javascript,${encodeURIComponent(caisseSource)}`);

const compte = {
  id: "c-bench", identifiant: "caisse", nom_complet: "Accueil Caisse", role: "operateur", sel_hex: "1".repeat(32),
  pin_hash_hex: "b".repeat(64), mot_de_passe_hash_hex: "c".repeat(64), actif: true, premier_acces: false,
  cree_le: "2026-01-01T00:00:00.000Z",
};
const snapshot = JSON.stringify({
  app_nom: "KELDRA Gymora", app_version: "2.1.0", identifiant_paquet: "com.keldra.gymora",
  structure: { nomOrganisme: "Salle Atlas Brazzaville", paysCode: "CG", devise: "FCFA" },
  comptes: [compte], invitations: [],
  tables: { caisse_salle_fitness: Array.from({ length: RECORDS }, (_, i) => enregistrementCaisse(i, "caisse")) },
  tombstones: [],
});

// ---- the server, through the program's stdio bridge --------------------------------------------
const { serve, command } = lancerHoteStdio(hostBin, join(work, "data"));
process.on("exit", () => {
  if (serve.exitCode === null) serve.kill("SIGTERM");
  rmSync(work, { recursive: true, force: true });
});

// One request as raw bytes; everything the server sent back until it closed, and the time taken.
function exchange(port, request) {
  return new Promise((resolve, reject) => {
    const parts = [];
    const started = process.hrtime.bigint();
    const socket = connect(port, "127.0.0.1", () => socket.end(request));
    socket.on("data", (chunk) => parts.push(chunk));
    socket.on("error", reject);
    socket.on("close", () => {
      const bytes = Buffer.concat(parts);
      const headEnd = bytes.indexOf("\r\n\r\n");
      const head = bytes.subarray(0, headEnd + 4).toString("latin1");
      const header = (name) => new RegExp(`\r\n${name}: ([^\r]*)`, "i").exec(head)?.[1];
      resolve({ bytes: bytes.length, status: Number(head.slice(9, 12)), header, body: bytes.subarray(headEnd + 4),
        ms: Number(process.hrtime.bigint() - started) / 1e6 });
    });
  });
}

// The request of the collaborator client in a phone's Chrome over plain http on the gym's Wi-Fi
// (no client hints there, and "br" is offered only over https), naming the server by the address it
// announces, as a phone does.
function refresh(address, port, token, extra = "") {
  return `GET /api/wifi/snapshot HTTP/1.1\r\nHost: ${address}:${port}\r\nConnection: keep-alive\r\n` +
    "User-Agent: Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Mobile Safari/537.36\r\n" +
    `Accept: */*\r\nReferer: http://${address}:${port}/\r\nAccept-Language: fr-FR,fr;q=0.9,en;q=0.8\r\n` +
    `Authorization: Bearer ${token}\r\n${extra}\r\n`;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// ---- the run -------------------------------------------------------------------------------------
const rows = [];
const row = (figure, value, reference, ratio, target, pass) => rows.push({ figure, value, reference, ratio, target, verdict: pass === undefined ? "" : pass ? "PASS" : "MISS" });
const fmt = (n, d = 1) => (Number.isFinite(n) ? n.toFixed(d) : "n/a");

const status = JSON.parse(await command("demarrer_serveur_wifi", { port: await portLibre(), snapshotJson: snapshot }));
const port = status.port;
const login = await exchange(port, (() => {
  const body = JSON.stringify({ identifiant: "caisse", pin_hash_hex: compte.pin_hash_hex, mot_de_passe_hash_hex: compte.mot_de_passe_hash_hex, device_label: "banc" });
  return `POST /api/wifi/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`;
})());
const token = JSON.parse(login.body).token;

// Today's refresh: the whole snapshot every time.
const plainRequest = refresh(status.ip, port, token);
const plain = await exchange(port, plainRequest);
if (plain.status !== 200) throw new Error(`snapshot read answered ${plain.status}`);

// The first read that asks for gzip after a change compresses the shared part (once per revision).
const gzipRequest = refresh(status.ip, port, token, "Accept-Encoding: gzip, deflate\r\n");
const plainTimes = [];
const firstGzipTimes = [];
let packed;
for (let i = 0; i < ROUNDS; i++) {
  await command("maj_snapshot_wifi", { snapshotJson: snapshot });
  plainTimes.push((await exchange(port, plainRequest)).ms);
  packed = await exchange(port, gzipRequest);
  firstGzipTimes.push(packed.ms);
}
if (packed.header("Content-Encoding") !== "gzip") throw new Error("the snapshot was not compressed");
const unpacked = gunzipSync(packed.body);
const plainNow = await exchange(port, plainRequest);
if (!unpacked.equals(plainNow.body)) throw new Error("the gzip body is not the plain body");

// The idle refresh: the client sends back the tag of its copy, and nothing changed since.
const idleRequest = refresh(status.ip, port, token, `Accept-Encoding: gzip, deflate\r\nIf-None-Match: ${packed.header("ETag")}\r\n`);
const idle = await exchange(port, idleRequest);
if (idle.status !== 304) throw new Error(`an idle refresh answered ${idle.status}`);

const idleBytes = Buffer.byteLength(idleRequest) + idle.bytes;
const plainBytes = Buffer.byteLength(plainRequest) + plain.bytes;
row(`idle refresh, ${RECORDS} records: bytes per cycle, request + answer (reference: the same refresh without a validator)`,
  String(idleBytes), String(plainBytes), fmt(idleBytes / plainBytes, 5), "< 1024 B", idleBytes < 1024);
row(`full snapshot with gzip (${fmt(plain.bytes / 1e6, 2)} MB plain): bytes of the answer (reference: uncompressed)`,
  String(packed.bytes), String(plain.bytes), fmt(packed.bytes / plain.bytes, 3), "< 0.20", packed.bytes / plain.bytes < 0.2);
row("first gzip read after a change, ms, compression included (reference: the plain read)",
  fmt(median(firstGzipTimes)), fmt(median(plainTimes)), fmt(median(firstGzipTimes) / median(plainTimes), 1), "measured");

await command("arreter_serveur_wifi");
serve.stdin.end();

const keys = ["figure", "value", "reference", "ratio", "target", "verdict"];
const widths = keys.map((k) => Math.max(k.length, ...rows.map((r) => String(r[k]).length)));
const line = (r) => keys.map((k, i) => String(r[k]).padEnd(widths[i])).join("  ");
console.log(line(Object.fromEntries(keys.map((k) => [k, k === "verdict" ? "" : k]))));
for (const r of rows) console.log(line(r));
const missed = rows.filter((r) => r.verdict === "MISS").length;
console.log(missed ? `${missed} target(s) missed` : "all targets met");
// A MISS is reported, not failed, like the other benchmarks.
process.exit(0);
