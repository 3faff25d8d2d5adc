import { defineConfig } from "vitest/config";
import { pngDepuisSvg } from "./plugins/pngDepuisSvg.js";

// Root-absolute asset addresses: the bundle is served at the root of keldra://app/ in the window and of
// http://<ip>:<port>/ by the Wi-Fi server, and any deep address falls back to index.html, whose scripts
// must then still resolve from the root.
export default defineConfig({
  base: "/",
  publicDir: "assets",
  plugins: [pngDepuisSvg()],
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
