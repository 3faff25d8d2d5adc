// The host started with "--bridge-stdio": one command per line in, the answers read back in order.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { createInterface } from "node:readline";

/** Starts the host with its data under `dossierDonnees`; `command` resolves with a command's result. */
export function lancerHoteStdio(hostBin, dossierDonnees) {
  const serve = spawn(hostBin, ["--bridge-stdio"], { env: { ...process.env, XDG_DATA_HOME: dossierDonnees }, stdio: ["pipe", "pipe", "inherit"] });
  const waiting = [];
  createInterface({ input: serve.stdout }).on("line", (line) => waiting.shift()?.(JSON.parse(line)));
  const command = (cmd, args = {}) =>
    new Promise((resolve, reject) => {
      waiting.push((a) => ("erreur" in a ? reject(new Error(a.erreur)) : resolve(a.ok)));
      serve.stdin.write(JSON.stringify({ cmd, args }) + "\n");
    });
  return { serve, command };
}

/** A port that nothing listens on now: the server binds exactly the port it is given. */
export function portLibre() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on("error", reject);
    probe.listen(0, "0.0.0.0", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}
