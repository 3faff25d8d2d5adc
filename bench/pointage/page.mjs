// What the check-in benchmark runs inside the application's page, in either engine. Each function
// is sent as its source text, so it uses nothing from outside its own body.

/**
 * Writes `nombre` subscriptions straight into IndexedDB as the store lays them out (with the stamp
 * of a module-table change in `meta`): card "BANC-{i}", one in three ended, one in five with a
 * balance, ends spread around today.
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
    const d = new Date(Date.now() + decalageJours * 86_400_000);
    return `${deux(d.getDate())}/${deux(d.getMonth() + 1)}/${d.getFullYear()}`;
  };
  for (let debut = 0; debut < nombre; debut += LOT) {
    const tx = base.transaction([table, "meta"], "readwrite");
    tx.objectStore("meta").put({ cle: "etat_tables_modules", valeur: crypto.randomUUID() });
    for (let i = debut; i < Math.min(nombre, debut + LOT); i++) {
      tx.objectStore(table).put({
        id: `${table}-${String(i).padStart(6, "0")}`,
        op_uuid: crypto.randomUUID(),
        version_enregistrement: 1,
        cree_le: instant,
        modifie_le: instant,
        est_exemple: false,
        est_formation: false,
        code_abonne: `BANC-${i}`,
        date_debut: dateA(-60),
        nom_client: `M. Arsène Mabiala ${i}`,
        telephone_client: "+242 06 612 48 30",
        formule_gym: "Mensuel Muscu + Cardio",
        date_echeance: dateA(i % 3 === 0 ? -10 : (i % 40) + 1),
        montant_attendu: 15000,
        montant_verse: i % 5 === 0 ? 10000 : 15000,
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
