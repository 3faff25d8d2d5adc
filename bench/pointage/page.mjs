// What the check-in benchmark runs inside the application's page, in either engine. Each function
// is sent as its source text, so it uses nothing from outside its own body.

/** Clicks the side bar's entry named `libelle` once it is there, then waits until the check-in field takes input. */
export async function ouvrirEcran({ libelle, champ }) {
  const limite = performance.now() + 120_000;
  for (;;) {
    const bouton = [...document.querySelectorAll("button, a")].find((b) => b.textContent.trim() === libelle && b.getClientRects().length > 0);
    if (bouton) {
      bouton.click();
      break;
    }
    if (performance.now() > limite) throw new Error(`introuvable : ${libelle}`);
    await new Promise((ok) => setTimeout(ok, 20));
  }
  for (;;) {
    const element = document.querySelector(champ);
    if (element && !element.disabled) return true;
    if (performance.now() > limite) throw new Error(`attente vaine : ${champ}`);
    await new Promise((ok) => setTimeout(ok, 20));
  }
}

/**
 * With the card already typed in the field, the Enter that the field's form receives, timed in
 * the page's clock to the moment the answer naming `attendu` is on screen and painted.
 */
export async function mesurerEntree({ champ, reponse, attendu }) {
  const saisie = document.querySelector(champ);
  if (!saisie?.form) throw new Error(`introuvable : ${champ}`);
  const contient = () => [...document.querySelectorAll(reponse)].some((e) => e.textContent.includes(attendu));
  const debut = performance.now();
  return new Promise((ok) => {
    let vu = false;
    const noter = () => {
      if (vu || !contient()) return;
      vu = true;
      observateur.disconnect();
      requestAnimationFrame(() => setTimeout(() => ok(performance.now() - debut), 0));
    };
    const observateur = new MutationObserver(noter);
    observateur.observe(document.body, { subtree: true, childList: true, characterData: true });
    saisie.form.requestSubmit();
    noter();
  });
}
