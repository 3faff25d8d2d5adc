// What Windows reads from keldra-gymora.exe before running a line of it: the subsystem (no console
// window), the manifest, the version information and the icon. Run by scripts/test-windows on the
// cross-built program (KELDRA_PROGRAM, default build-windows/keldra-gymora.exe); needs icoutils'
// wrestool.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "..");
const program = process.env.KELDRA_PROGRAM ?? join(root, "build-windows", "keldra-gymora.exe");
const identityText = readFileSync(join(root, "host", "identity.hpp"), "utf8");
const identity = (field) => new RegExp(`\\.${field} = "([^"]+)"`).exec(identityText)[1];

const resource = (type) => execFileSync("wrestool", ["-x", "--raw", `--type=${type}`, program], { maxBuffer: 1 << 24 });

test("the program runs in the GUI subsystem", () => {
  const image = readFileSync(program);
  const pe = image.readUInt32LE(0x3c);
  assert.equal(image.toString("latin1", pe, pe + 4), "PE\0\0");
  const optionalHeader = pe + 4 + 20;
  const IMAGE_SUBSYSTEM_WINDOWS_GUI = 2;
  assert.equal(image.readUInt16LE(optionalHeader + 68), IMAGE_SUBSYSTEM_WINDOWS_GUI);
});

test("its manifest asks for the user's own rights, per-monitor DPI and the UTF-8 code page", () => {
  const manifest = resource(24).toString("utf8");
  for (const part of [
    /<requestedExecutionLevel level="asInvoker"/,
    /<dpiAwareness[^>]*>PerMonitorV2</,
    /<activeCodePage[^>]*>UTF-8</,
    new RegExp(`version="${identity("version").replaceAll(".", "\\.")}\\.0"`),
  ]) {
    assert.match(manifest, part);
  }
});

test("its version information is the identity's", () => {
  const info = resource(16);
  const [major, minor, patch] = identity("version").split(".").map(Number);
  const fixed = info.indexOf(Buffer.from([0xbd, 0x04, 0xef, 0xfe]));
  assert.ok(fixed > 0, "VS_FIXEDFILEINFO");
  for (const offset of [8, 16]) {
    // File version, then product version: most significant half, least significant half.
    assert.equal(info.readUInt32LE(fixed + offset), (major << 16) | minor);
    assert.equal(info.readUInt32LE(fixed + offset + 4), patch << 16);
  }
  for (const text of ["ProductName", identity("product_name"), "ProductVersion", identity("version")]) {
    assert.ok(info.includes(text, "utf16le"), text);
  }
});

test("its icon holds every size the shell draws, up to 256 px", () => {
  // The icon group's directory: a 6-byte header, then 14 bytes per picture, whose first byte is the
  // width (0 for 256).
  const group = resource(14);
  const count = group.readUInt16LE(4);
  const widths = Array.from({ length: count }, (_, i) => group[6 + 14 * i] || 256);
  for (const size of [16, 24, 32, 48, 256]) assert.ok(widths.includes(size), `${size} px in ${widths}`);
});
