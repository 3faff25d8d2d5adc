// Test helper: the element a component under test is drawn into (kept out of the index: it never
// reaches the bundle).
import { render } from "preact";
import { afterEach, beforeEach } from "vitest";

/** An element attached to the page before each test of the file, emptied and detached after. */
export function racineDeTest(): HTMLDivElement {
  const racine = document.createElement("div");
  beforeEach(() => {
    document.body.appendChild(racine);
  });
  afterEach(() => {
    render(null, racine);
    racine.remove();
  });
  return racine;
}
