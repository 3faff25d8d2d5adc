// What the follow-up benchmark runs inside the application's page, in either engine. Each function
// is sent as its source text, so it uses nothing from outside its own body.

/**
 * Clicks the side bar's entry named `libelle` and gives the ms, in the page's clock, until
 * `groupes` groups are on screen, each with its first card or its empty line, and painted.
 */
export async function mesurerOuverture({ libelle, groupe, groupes, contenu }) {
  const limite = performance.now() + 120_000;
  let bouton;
  for (;;) {
    bouton = [...document.querySelectorAll("nav button")].find((b) => b.textContent.trim() === libelle && b.getClientRects().length > 0);
    if (bouton) break;
    if (performance.now() > limite) throw new Error(`introuvable : ${libelle}`);
    await new Promise((ok) => setTimeout(ok, 20));
  }
  const pret = () => {
    const trouves = [...document.querySelectorAll(groupe)];
    return trouves.length === groupes && trouves.every((g) => g.querySelector(contenu));
  };
  const debut = performance.now();
  return new Promise((ok) => {
    let vu = false;
    const noter = () => {
      if (vu || !pret()) return;
      vu = true;
      observateur.disconnect();
      requestAnimationFrame(() => setTimeout(() => ok(performance.now() - debut), 0));
    };
    const observateur = new MutationObserver(noter);
    observateur.observe(document.body, { subtree: true, childList: true });
    bouton.click();
    noter();
  });
}

/** Back on the dashboard, its heading on screen. */
export async function revenirAccueil({ libelle, titre }) {
  const limite = performance.now() + 120_000;
  [...document.querySelectorAll("nav button")].find((b) => b.textContent.trim() === libelle)?.click();
  while (!document.querySelector(titre)?.textContent.startsWith("Accueil")) {
    if (performance.now() > limite) throw new Error("attente vaine : accueil");
    await new Promise((ok) => setTimeout(ok, 20));
  }
  return true;
}
