// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, describe, expect, it, vi } from "vitest";
import { racineDeTest } from "../../composants/racine-de-test";
import { MESSAGE_CAMERA_REFUSEE, MESSAGE_SANS_CAMERA, Scanner } from "./Scanner";

const racine = racineDeTest();
const bouton = (nom: string) => Array.from(racine.querySelectorAll("button")).find((b) => b.textContent?.trim() === nom);

function navigateur({ formats, camera, tactile }: { formats: string[] | null; camera: "ok" | "refusee" | null; tactile: boolean }) {
  const detect = vi.fn(async () => [{ rawValue: "FIT-ABO-001" }]);
  if (formats) {
    vi.stubGlobal(
      "BarcodeDetector",
      Object.assign(
        class {
          detect = detect;
        },
        { getSupportedFormats: async () => formats },
      ),
    );
  }
  const arret = vi.fn();
  const getUserMedia =
    camera === "ok" ? vi.fn(async () => ({ getTracks: () => [{ stop: arret }] })) : vi.fn(async () => Promise.reject(new Error("NotAllowedError")));
  Object.defineProperty(navigator, "mediaDevices", { value: camera ? { getUserMedia } : undefined, configurable: true });
  vi.stubGlobal("matchMedia", () => ({ matches: tactile }));
  vi.spyOn(HTMLMediaElement.prototype, "play").mockResolvedValue();
  Object.defineProperty(HTMLMediaElement.prototype, "srcObject", { set: () => {}, configurable: true });
  return { detect, arret };
}

async function dessiner(onCode = vi.fn()) {
  await act(async () => render(<Scanner onCode={onCode} />, racine));
  await act(async () => new Promise((r) => setTimeout(r, 0)));
  return onCode;
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("the camera as a card reader", () => {
  it.each([
    ["a phone whose browser finds no QR code says so", { formats: null, camera: "ok", tactile: true }, MESSAGE_SANS_CAMERA],
    ["a phone whose browser reads other codes only says so", { formats: ["ean_13"], camera: "ok", tactile: true }, MESSAGE_SANS_CAMERA],
    ["a desk computer without it stays quiet, the scanner types", { formats: null, camera: null, tactile: false }, ""],
  ] as const)("%s", async (_cas, options, message) => {
    navigateur({ ...options, formats: options.formats ? [...options.formats] : null });
    await dessiner();
    expect(bouton("Scanner")).toBeUndefined();
    expect(racine.textContent).toBe(message);
  });

  it("reads a card with the camera, then stops it", async () => {
    const { arret } = navigateur({ formats: ["qr_code"], camera: "ok", tactile: true });
    const onCode = await dessiner();
    vi.useFakeTimers();
    await act(async () => bouton("Scanner")?.click());
    await act(async () => {
      await vi.advanceTimersByTimeAsync(300);
    });
    expect(onCode).toHaveBeenCalledWith("FIT-ABO-001");
    expect(arret).toHaveBeenCalled();
    expect(bouton("Scanner")).toBeDefined();
  });

  it("says plainly when the camera is refused", async () => {
    navigateur({ formats: ["qr_code"], camera: "refusee", tactile: true });
    await dessiner();
    await act(async () => bouton("Scanner")?.click());
    await act(async () => new Promise((r) => setTimeout(r, 0)));
    expect(racine.textContent).toContain(MESSAGE_CAMERA_REFUSEE);
  });
});
