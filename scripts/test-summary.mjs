// Sums the result files of every suite into one line "N passed, N failed".
// A suite that ran but left no readable result counts as one failure, so a crash never reads as green.
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";

// With --windows, only the Windows program's suites are summed, into "Windows (Wine): N passed, N failed".
const windowsOnly = process.argv[2] === "--windows";
const dir = process.argv[windowsOnly ? 3 : 2];
const read = (name) => (existsSync(join(dir, name)) ? readFileSync(join(dir, name), "utf8") : null);

// GoogleTest's XML report, as the Windows program's suites write it (run directly, not through CTest).
const googletest = (text) => {
  const m = /<testsuites\b[^>]*>/.exec(text);
  if (!m) return null;
  const count = (name) => Number(new RegExp(`\\b${name}="(\\d+)"`).exec(m[0])?.[1] ?? 0);
  const failed = count("failures") + count("errors");
  return { passed: count("tests") - failed - count("disabled") - count("skipped"), failed };
};
// The TAP report of node's test runner.
const tap = (text) => {
  const pass = /^# pass (\d+)/m.exec(text);
  const fail = /^# fail (\d+)/m.exec(text);
  return pass && fail && { passed: Number(pass[1]), failed: Number(fail[1]) };
};
const windowsSuites = [
  ["windows-bridge-stdio.xml", googletest, "windows.expected"],
  ["windows-wifi.xml", googletest, "windows.expected"],
  ["windows-update-https.xml", googletest, "windows.expected"],
  ["windows-installer.tap", tap, "windows.expected"],
];

const sum = (list) => {
  let passed = 0;
  let failed = 0;
  for (const [file, parse, onlyWhen] of list) {
    if (onlyWhen && read(onlyWhen) === null) continue;
    const text = read(file);
    let counts = null;
    try {
      counts = text === null ? null : parse(text);
    } catch {
      counts = null;
    }
    if (!counts) {
      console.log(`${file}: no readable result`);
      failed += 1;
      continue;
    }
    passed += counts.passed;
    failed += counts.failed;
  }
  return { passed, failed };
};

if (windowsOnly) {
  const { passed, failed } = sum(windowsSuites.map(([file, parse]) => [file, parse]));
  console.log(`Windows (Wine): ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

const suites = [
  ["ctest.xml", (text) => {
    const m = /<testsuite[^>]*\btests="(\d+)"[^>]*\bfailures="(\d+)"/.exec(text);
    const skipped = Number(/\bskipped="(\d+)"/.exec(text)?.[1] ?? 0);
    return m && { passed: Number(m[1]) - Number(m[2]) - skipped, failed: Number(m[2]) };
  }],
  ["vitest.json", (text) => {
    const r = JSON.parse(text);
    return { passed: r.numPassedTests, failed: r.numFailedTests + (r.success === false && r.numFailedTests === 0 ? 1 : 0) };
  }],
  ["playwright.json", (text) => {
    const s = JSON.parse(text).stats;
    return { passed: s.expected + s.flaky, failed: s.unexpected };
  }],
  ["desktop.tap", tap, "desktop.expected"],
];

const others = sum(suites);
const windows = read("windows.expected") === null ? { passed: 0, failed: 0 } : sum(windowsSuites);
if (read("windows.expected") !== null) console.log(`Windows (Wine): ${windows.passed} passed, ${windows.failed} failed`);
const passed = others.passed + windows.passed;
const failed = others.failed + windows.failed;
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
