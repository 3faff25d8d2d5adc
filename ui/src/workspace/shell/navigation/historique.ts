// History guard: the browser's or webview's back gesture runs the application's own back
// handling and never leaves the application.

const ENTREE_GARDE = { keldraGarde: true };

export function estPageRejoindre(adresse: string): boolean {
  return adresse.includes("rejoindre-equipe");
}

/** Installs the guard entries and the listener; gives the function that removes the listener. */
export function installerGardeHistorique(retour: () => void, fenetre: Window = window): () => void {
  if (estPageRejoindre(fenetre.location.href)) return () => undefined;
  fenetre.history.replaceState(ENTREE_GARDE, "");
  fenetre.history.pushState(ENTREE_GARDE, "");
  const surRetour = () => {
    if (estPageRejoindre(fenetre.location.href)) return;
    retour();
    fenetre.history.pushState(ENTREE_GARDE, "");
  };
  fenetre.addEventListener("popstate", surRetour);
  return () => fenetre.removeEventListener("popstate", surRetour);
}
