import { defineConfig } from "@playwright/test";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

// Debian's Chromium, headless; the machine has no outside network, so Chromium's background
// connections are switched off (chromium-args.json) rather than left to fail. The benchmarks
// launch it the same way.
const chromiumArgs: string[] = JSON.parse(readFileSync(new URL("./chromium-args.json", import.meta.url), "utf8"));

const PORT = Number(process.env.KELDRA_E2E_PORT ?? 4173);

export default defineConfig({
  testDir: ".",
  testMatch: "**/*.e2e.ts",
  timeout: 60_000,
  expect: { timeout: 10_000 },
  retries: 0,
  workers: 1,
  outputDir: "../../build/e2e-results",
  use: {
    baseURL: `http://127.0.0.1:${PORT}/`,
    locale: "fr-FR",
    launchOptions: { executablePath: "/usr/bin/chromium", args: chromiumArgs },
  },
  webServer: {
    command: `npx vite preview --host 127.0.0.1 --port ${PORT} --strictPort`,
    url: `http://127.0.0.1:${PORT}/`,
    cwd: fileURLToPath(new URL("..", import.meta.url)),
    reuseExistingServer: false,
    timeout: 30_000,
  },
});
