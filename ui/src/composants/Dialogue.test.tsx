// @vitest-environment happy-dom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, describe, expect, it } from "vitest";
import { Bouton } from "./Bouton";
import { Dialogue } from "./Dialogue";

const conteneur = document.body.appendChild(document.createElement("div"));
afterEach(() => act(() => render(null, conteneur)));

function ouvrir(avecChamp: boolean) {
  act(() =>
    render(
      <Dialogue
        titre="Question"
        actions={
          <>
            <Bouton variante="danger">Supprimer</Bouton>
            <Bouton variante="primaire">Valider</Bouton>
          </>
        }
      >
        {avecChamp ? <input aria-label="Phrase" /> : <p>Texte</p>}
      </Dialogue>,
      conteneur,
    ),
  );
}

describe("dialogue", () => {
  it("gives the focus to its field, so typing starts at once", () => {
    ouvrir(true);
    expect(document.activeElement?.getAttribute("aria-label")).toBe("Phrase");
  });

  it("without a field, gives it to the primary answer, never the destructive one", () => {
    ouvrir(false);
    expect(document.activeElement?.textContent).toBe("Valider");
  });
});
