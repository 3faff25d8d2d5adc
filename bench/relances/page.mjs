// What the follow-up benchmark runs inside the application's page, in either engine. Each function
// is sent as its source text, so it uses nothing from outside its own body.

/**
 * Writes `nombre` subscriptions straight into IndexedDB as the store lays them out (with the stamp
 * of a module-table change in `meta`): ends spread evenly from 60 days ago to 60 days ahead, one in
 * four with a balance, so that each group holds thousands of rows.
 */
export async function remplirAbonnements({ base: nomBase, table, nombre }) {
  const LOT = 5000;
  const base = await new Promise((ok, ko) => {
    const demande = indexedDB.open(nomBase);
    demande.onsuccess = () => ok(demande.result);
    demande.onerror = () => ko(demande.error);
  });
  const instant = new Date().toISOString();
  const deux = (n) => String(n).padStart(2, "0");
  const dateA = (decalageJours) => {
    const d = new Date();
    d.setDate(d.getDate() + decalageJours);
    return `${deux(d.getDate())}/${deux(d.getMonth() + 1)}/${d.getFullYear()}`;
  };
  for (let debut = 0; debut < nombre; debut += LOT) {
    const tx = base.transaction([table, "meta"], "readwrite");
    tx.objectStore("meta").put({ cle: "etat_tables_modules", valeur: crypto.randomUUID() });
    for (let i = debut; i < Math.min(nombre, debut + LOT); i++) {
      const fin = (i % 121) - 60;
      tx.objectStore(table).put({
        id: `${table}-${String(i).padStart(6, "0")}`,
        op_uuid: crypto.randomUUID(),
        version_enregistrement: 1,
        cree_le: instant,
        modifie_le: instant,
        est_exemple: false,
        est_formation: false,
        code_abonne: `BANC-${i}`,
        date_debut: dateA(fin - 30),
        nom_client: `M. Arsène Mabiala ${i}`,
        telephone_client: i % 50 === 0 ? "" : "+242 06 612 48 30",
        formule_gym: "Mensuel Muscu + Cardio",
        date_echeance: dateA(fin),
        montant_attendu: 15000,
        montant_verse: i % 4 === 0 ? 10000 : 15000,
        statut: "Actif à jour",
        observations: "Créneau du soir.",
      });
    }
    await new Promise((ok, ko) => {
      tx.oncomplete = ok;
      tx.onerror = () => ko(tx.error);
      tx.onabort = () => ko(tx.error);
    });
  }
  base.close();
  return nombre;
}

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
