import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { RAISONS_VERROUILLAGE, SurveillanceVerrou, type EnvironnementSurveillance } from "./surveillance";

const MINUTE = 60_000;

class DocumentFactice extends EventTarget {
  hidden = false;
  basculer(cache: boolean) {
    this.hidden = cache;
    this.dispatchEvent(new Event("visibilitychange"));
  }
}

function preparer() {
  const fenetre = new EventTarget();
  const doc = new DocumentFactice();
  const env: EnvironnementSurveillance = {
    fenetre,
    document: doc,
    maintenant: () => Date.now(),
    repeter: (action, ms) => {
      const id = setInterval(action, ms);
      return () => clearInterval(id);
    },
  };
  const verrouiller = vi.fn();
  const surveillance = new SurveillanceVerrou(env, verrouiller);
  const appuyer = () => fenetre.dispatchEvent(new Event("keydown"));
  return { surveillance, verrouiller, doc, appuyer };
}

describe("lock watch", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("locks at the first check 15 minutes or more after the last press", () => {
    const { surveillance, verrouiller } = preparer();
    surveillance.demarrer();
    vi.advanceTimersByTime(15 * MINUTE - 15_000);
    expect(verrouiller).not.toHaveBeenCalled();
    vi.advanceTimersByTime(15_000);
    expect(verrouiller).toHaveBeenCalledExactlyOnceWith(RAISONS_VERROUILLAGE.inactivite);
    expect(surveillance.active).toBe(false);
  });

  it("a key or pointer press restarts the inactivity clock", () => {
    const { surveillance, verrouiller, appuyer } = preparer();
    surveillance.demarrer();
    vi.advanceTimersByTime(10 * MINUTE);
    appuyer();
    vi.advanceTimersByTime(14 * MINUTE);
    expect(verrouiller).not.toHaveBeenCalled();
    vi.advanceTimersByTime(MINUTE);
    expect(verrouiller).toHaveBeenCalledOnce();
  });

  it("starting again restarts the clock, as at owner creation after a long set-up", () => {
    const { surveillance, verrouiller } = preparer();
    vi.advanceTimersByTime(40 * MINUTE);
    surveillance.demarrer();
    vi.advanceTimersByTime(30_000);
    expect(verrouiller).not.toHaveBeenCalled();
  });

  it("14 minutes hidden right after a press do not lock", () => {
    const { surveillance, verrouiller, doc, appuyer } = preparer();
    surveillance.demarrer();
    appuyer();
    doc.basculer(true);
    vi.advanceTimersByTime(14 * MINUTE);
    doc.basculer(false);
    expect(verrouiller).not.toHaveBeenCalled();
  });

  it("coming back after 15 minutes hidden locks with the background message when the checks were held back", () => {
    const { surveillance, verrouiller, doc } = preparer();
    surveillance.demarrer();
    doc.basculer(true);
    // A hidden page's timers may not run at all: only the clock moves.
    vi.setSystemTime(Date.now() + 15 * MINUTE);
    doc.basculer(false);
    expect(verrouiller).toHaveBeenCalledExactlyOnceWith(RAISONS_VERROUILLAGE.arrierePlan);
  });

  it("with the checks running, the inactivity watch fires first and only once", () => {
    const { surveillance, verrouiller, doc } = preparer();
    surveillance.demarrer();
    doc.basculer(true);
    vi.advanceTimersByTime(16 * MINUTE);
    doc.basculer(false);
    expect(verrouiller).toHaveBeenCalledExactlyOnceWith(RAISONS_VERROUILLAGE.inactivite);
  });

  it("a stopped watch neither counts presses nor locks", () => {
    const { surveillance, verrouiller, doc } = preparer();
    surveillance.demarrer();
    surveillance.arreter();
    doc.basculer(true);
    vi.advanceTimersByTime(60 * MINUTE);
    doc.basculer(false);
    expect(verrouiller).not.toHaveBeenCalled();
  });
});
