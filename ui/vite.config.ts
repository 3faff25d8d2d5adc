import { defineConfig } from "vitest/config";

// Relative base: the same bundle is served from keldra://app/ in the window
// and from http://<ip>:<port>/ by the Wi-Fi server.
export default defineConfig({
  base: "./",
  publicDir: "assets",
  oxc: { jsx: { runtime: "automatic", importSource: "preact" } },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    target: "es2020",
  },
  test: {
    environment: "node",
    include: ["src/**/*.test.ts", "src/**/*.test.tsx"],
    passWithNoTests: true,
  },
});
