// Drives the Wi-Fi server benchmark: the program's stdio bridge (keldra-gymora --bridge-stdio, the
// Wi-Fi commands without the window) against nginx serving the same bytes as static files with
// keep-alive off, both loaded by wrk.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync, readFileSync, rmSync, mkdirSync, chmodSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import http from "node:http";
import { lancerHoteStdio, portLibre } from "./hote-stdio.mjs";

const root = new URL("../..", import.meta.url).pathname;
const hostBin = join(root, "build/keldra-gymora");
const applyBin = join(root, "build/bench/lan/keldra-lan-bench-apply");
const seconds = Number(process.env.KELDRA_BENCH_SECONDS ?? 5);
const clients = 8;
const work = mkdtempSync(join(tmpdir(), "keldra-lan-bench-"));
chmodSync(work, 0o755);
const children = [];

function cleanup() {
  for (const child of children) if (child.exitCode === null) child.kill("SIGTERM");
  rmSync(work, { recursive: true, force: true });
}
process.on("exit", cleanup);
process.on("SIGINT", () => process.exit(130));

// ---- the 20 000-record snapshot -------------------------------------------------------------
function snapshot(withTables) {
  const comptes = [
    { id: "c-own", identifiant: "proprietaire", nom_complet: "Propriétaire", role: "proprietaire", sel_hex: "0".repeat(32),
      pin_hash_hex: "a".repeat(64), actif: true, cree_le: "2024-01-01T00:00:00.000Z" },
    { id: "c-bench", identifiant: "bench", nom_complet: "Gestionnaire Bench", role: "gestionnaire", sel_hex: "1".repeat(32),
      pin_hash_hex: "b".repeat(64), mot_de_passe_hash_hex: "c".repeat(64), actif: true, premier_acces: false,
      cree_le: "2024-01-01T00:00:00.000Z" },
  ];
  const tables = {};
  if (withTables) {
    const plan = { adherents: 8000, abonnements: 6000, seances: 2500, appareils: 500, caisse: 3000 };
    for (const [table, count] of Object.entries(plan)) {
      tables[table] = [];
      for (let i = 0; i < count; i++) {
        const d = `${String(1 + (i % 28)).padStart(2, "0")}/${String(1 + (i % 12)).padStart(2, "0")}/2024`;
        tables[table].push({
          id: `${table === "adherents" ? "adherent" : table}-${i}`,
          nom: `Adhérent ${i}`, prenom: "Jean-Baptiste", telephone: "+242 06 123 45 67",
          formule: "Mensuel musculation", montant: 15000 + (i % 7) * 2500,
          date_debut: d, date_fin: d, statut: i % 5 ? "Actif" : "Expiré",
          op_uuid: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`, version_enregistrement: 1 + (i % 4),
          cree_le: "2024-03-01T08:00:00.000Z", modifie_le: "2024-03-02T09:30:00.000Z", est_exemple: false, est_formation: false,
        });
      }
    }
  }
  return JSON.stringify({
    app_nom: "KELDRA Gymora", app_version: "2.1.0", identifiant_paquet: "com.keldra.gymora",
    structure: { nomOrganisme: "Salle Atlas Brazzaville", paysCode: "CG", devise: "FCFA" },
    comptes, invitations: [], tables, tombstones: [],
  });
}

// ---- the server process and its stdio commands ------------------------------------------------
const { serve, command } = lancerHoteStdio(hostBin, join(work, "data"));
children.push(serve);
const rssKb = (pid) => Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, "utf8"))[1]);

function httpRequest(port, method, path, token, body) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: "127.0.0.1", port, method, path, agent: false,
      headers: { ...(token ? { Authorization: `Bearer ${token}` } : {}), ...(body ? { "Content-Length": Buffer.byteLength(body) } : {}) } },
      (res) => { const parts = []; res.on("data", (c) => parts.push(c)); res.on("end", () => resolve({ status: res.statusCode, body: Buffer.concat(parts) })); });
    req.on("error", reject);
    req.end(body);
  });
}

// ---- wrk ---------------------------------------------------------------------------------------
// Runs wrk (2 threads, `clients` connections) and reads its summary.
function wrk(url, extra = [], env = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn("wrk", ["-t2", `-c${clients}`, `-d${seconds}s`, "--latency", ...extra, url],
      { env: { ...process.env, ...env }, stdio: ["ignore", "pipe", "inherit"] });
    children.push(child);
    let out = "";
    child.stdout.on("data", (c) => (out += c));
    child.on("error", reject);
    child.on("close", () => {
      const toMs = (v, unit) => Number(v) * ({ us: 0.001, ms: 1, s: 1000 }[unit]);
      const pct = (p) => { const m = new RegExp(`\\s${p}%\\s+([\\d.]+)(us|ms|s)`).exec(out); return m ? toMs(m[1], m[2]) : NaN; };
      resolve({ rps: Number(/Requests\/sec:\s+([\d.]+)/.exec(out)?.[1] ?? NaN), p50: pct(50), p99: pct(99),
        errors: Number(/Non-2xx or 3xx responses: (\d+)/.exec(out)?.[1] ?? 0) });
    });
  });
}

async function nginx(files) {
  const www = join(work, "www");
  mkdirSync(www, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(www, name), bytes);
  const prefix = join(work, "nginx");
  mkdirSync(join(prefix, "logs"), { recursive: true });
  const port = await portLibre();
  writeFileSync(join(prefix, "nginx.conf"), `
worker_processes auto;
daemon off;
pid ${prefix}/nginx.pid;
error_log ${prefix}/logs/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  keepalive_timeout 0;
  sendfile on;
  client_body_temp_path ${prefix}/body; proxy_temp_path ${prefix}/proxy; fastcgi_temp_path ${prefix}/fastcgi;
  uwsgi_temp_path ${prefix}/uwsgi; scgi_temp_path ${prefix}/scgi;
  types { application/json json; }
  server { listen 127.0.0.1:${port}; root ${www}; add_header Cache-Control no-store; }
}`);
  const child = spawn("nginx", ["-p", prefix, "-c", join(prefix, "nginx.conf")], { stdio: "ignore" });
  children.push(child);
  return port;
}

async function waitFor(port, path) {
  for (let i = 0; i < 100; i++) {
    try { if ((await httpRequest(port, "GET", path)).status === 200) return; } catch {}
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`nothing answers on port ${port}`);
}

// ---- the run -------------------------------------------------------------------------------------
const rows = [];
const row = (figure, value, reference, ratio, target, pass) => rows.push({ figure, value, reference, ratio, target, verdict: pass === undefined ? "" : pass ? "PASS" : "MISS" });
const fmt = (n, d = 1) => (Number.isFinite(n) ? n.toFixed(d) : "n/a");

const status = JSON.parse(await command("demarrer_serveur_wifi", { port: await portLibre(), snapshotJson: snapshot(false) }));
const port = status.port;
await waitFor(port, "/api/wifi/info");
for (let i = 0; i < 50; i++) await httpRequest(port, "GET", "/api/wifi/info");
const idleKb = rssKb(serve.pid);

const big = snapshot(true);
const snapshotFile = join(work, "snapshot.json");
writeFileSync(snapshotFile, big);
const applyTimes = [];
for (let i = 0; i < 3; i++) {
  const t = process.hrtime.bigint();
  await command("maj_snapshot_wifi", { snapshotJson: big });
  applyTimes.push(Number(process.hrtime.bigint() - t) / 1e6);
}
applyTimes.sort((a, b) => a - b);
const inProcess = JSON.parse(execFileSync(applyBin, [snapshotFile, "5"], { encoding: "utf8" }));
const records = inProcess.records;
row(`maj_snapshot_wifi over stdio (${records} records, ${fmt(big.length / 1e6)} MB), ms`, fmt(applyTimes[1]),
  "", "", "measured");
row("snapshot apply in process, ms (reference: JSON parse to a document)", fmt(inProcess.apply_ms),
  fmt(inProcess.parse_ms), fmt(inProcess.apply_ms / inProcess.parse_ms, 2), "measured");
row("snapshot text written once per revision, ms", fmt(inProcess.serialise_ms), "", "", "measured");

const login = await httpRequest(port, "POST", "/api/wifi/login", "",
  JSON.stringify({ identifiant: "bench", pin_hash_hex: "b".repeat(64), mot_de_passe_hash_hex: "c".repeat(64), device_label: "wrk" }));
const token = JSON.parse(login.body).token;
const snapshotAnswer = (await httpRequest(port, "GET", "/api/wifi/snapshot", token)).body;
const infoAnswer = (await httpRequest(port, "GET", "/api/wifi/info")).body;
const nginxPort = await nginx({ "snapshot.json": snapshotAnswer, "info.json": infoAnswer });
await waitFor(nginxPort, "/info.json");

const infoRef = await wrk(`http://127.0.0.1:${nginxPort}/info.json`);
const infoOurs = await wrk(`http://127.0.0.1:${port}/api/wifi/info`);
row("GET /api/wifi/info, requests/s (reference: nginx, tiny static file)", fmt(infoOurs.rps, 0), fmt(infoRef.rps, 0),
  fmt(infoOurs.rps / infoRef.rps, 2), ">= 0.50", infoOurs.rps / infoRef.rps >= 0.5 && infoOurs.errors === 0);

const snapRef = await wrk(`http://127.0.0.1:${nginxPort}/snapshot.json`);
let peakKb = 0;
const sampler = setInterval(() => { peakKb = Math.max(peakKb, rssKb(serve.pid)); }, 20);
const snapOurs = await wrk(`http://127.0.0.1:${port}/api/wifi/snapshot`, ["-H", `Authorization: Bearer ${token}`]);
clearInterval(sampler);
row(`GET /api/wifi/snapshot (${fmt(snapshotAnswer.length / 1e6)} MB), ${clients} clients, requests/s (reference: nginx, same bytes)`,
  fmt(snapOurs.rps, 1), fmt(snapRef.rps, 1), fmt(snapOurs.rps / snapRef.rps, 2), ">= 0.50",
  snapOurs.rps / snapRef.rps >= 0.5 && snapOurs.errors === 0);
const aboveIdleMb = (peakKb - idleKb) / 1024;
row("resident memory above idle, snapshot loaded + 8 readers, MB (idle size as reference)", fmt(aboveIdleMb),
  fmt(idleKb / 1024), "", "< 60", aboveIdleMb < 60);

// Tail latencies on a shared machine swing from run to run: three runs each, medians kept, the
// reference alternating with the figure so that both see the same moments of the machine.
const median = (runs, key) => runs.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(runs.length / 2)];
const latencyRef = [];
const mutateRuns = [];
// The sharing panel of the main device pulls the accepted changes every 2 seconds, as it does in use.
for (let i = 0; i < 3; i++) {
  latencyRef.push(await wrk(`http://127.0.0.1:${nginxPort}/info.json`));
  const puller = setInterval(() => command("tirer_mutations_wifi"), 2000);
  mutateRuns.push(await wrk(`http://127.0.0.1:${port}/api/wifi/mutate`, ["-s", join(root, "bench/lan/mutate.lua")], { KELDRA_BENCH_TOKEN: token }));
  clearInterval(puller);
  await command("tirer_mutations_wifi");
}
const mutateErrors = mutateRuns.reduce((n, r) => n + r.errors, 0);
row("POST /api/wifi/mutate median latency, ms (reference: nginx, tiny static file)", fmt(median(mutateRuns, "p50"), 2),
  fmt(median(latencyRef, "p50"), 2), fmt(median(mutateRuns, "p50") / median(latencyRef, "p50"), 1), "measured");
row(`POST /api/wifi/mutate p99 latency, ms, ${clients} clients (${fmt(median(mutateRuns, "rps"), 0)} upserts/s; runs: ${mutateRuns.map((r) => fmt(r.p99)).join(" / ")})`,
  fmt(median(mutateRuns, "p99"), 2), fmt(median(latencyRef, "p99"), 2),
  fmt(median(mutateRuns, "p99") / median(latencyRef, "p99"), 1), "< 20", median(mutateRuns, "p99") < 20 && mutateErrors === 0);

await command("arreter_serveur_wifi");
serve.stdin.end();
cleanup();

const widths = ["figure", "value", "reference", "ratio", "target", "verdict"].map((k) => Math.max(k.length, ...rows.map((r) => String(r[k]).length)));
const line = (r) => ["figure", "value", "reference", "ratio", "target", "verdict"].map((k, i) => String(r[k]).padEnd(widths[i])).join("  ");
console.log(line({ figure: "figure", value: "value", reference: "reference", ratio: "ratio", target: "target", verdict: "" }));
for (const r of rows) console.log(line(r));
const missed = rows.filter((r) => r.verdict === "MISS").length;
console.log(missed ? `${missed} target(s) missed` : "all targets met");
// A MISS is reported, not failed: the figures of a machine shared with other work vary widely.
process.exit(0);
