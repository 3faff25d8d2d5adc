// What the benchmark runs inside the application's page, in either engine. Each function is sent
// as its source text (Playwright's evaluate, WebDriver's executeScript), so it uses nothing from
// outside its own body.

/**
 * Writes `parTable` records into each module table (one in 50 entered in practice) and extends the
 * journal's chain by `entrees` sealed entries, straight into IndexedDB as the store lays them out
 * (with the stamp of a module-table change in `meta`), in batches of one transaction each. Answers the counts the dashboard must show (practice records left out).
 */
export async function remplir({ base: nomBase, tables, parTable, entrees }) {
  const LOT = 5000;
  const base = await new Promise((ok, ko) => {
    const demande = indexedDB.open(nomBase);
    demande.onsuccess = () => ok(demande.result);
    demande.onerror = () => ko(demande.error);
  });
  const finie = (tx) =>
    new Promise((ok, ko) => {
      tx.oncomplete = ok;
      tx.onerror = () => ko(tx.error);
      tx.onabort = () => ko(tx.error);
    });
  const instant = new Date(Date.UTC(2026, 0, 1)).toISOString();
  const comptes = {};
  for (const table of tables) {
    comptes[table] = 0;
    for (let debut = 0; debut < parTable; debut += LOT) {
      const tx = base.transaction([table, "meta"], "readwrite");
      const magasin = tx.objectStore(table);
      // As every write of the store does: the counts kept from before no longer hold.
      tx.objectStore("meta").put({ cle: "etat_tables_modules", valeur: crypto.randomUUID() });
      for (let i = debut; i < Math.min(parTable, debut + LOT); i++) {
        const pratique = i % 50 === 0;
        if (!pratique) comptes[table] += 1;
        magasin.put({
          id: `${table}-${String(i).padStart(6, "0")}`,
          op_uuid: crypto.randomUUID(),
          version_enregistrement: 1,
          cree_le: instant,
          modifie_le: instant,
          est_exemple: false,
          est_formation: pratique,
          code: `B-${i}`,
          nom_client: `Adhérent numéro ${i} de la salle`,
          nom_prenom: `M. Arsène Mabiala ${i}`,
          date: `${String((i % 28) + 1).padStart(2, "0")}/${String((i % 12) + 1).padStart(2, "0")}/2026`,
          montant: 15000 + (i % 40) * 500,
          statut: ["Actif à jour", "En attente", "Expiré"][i % 3],
          observations: `Passage n°${i} enregistré à l'accueil, créneau du soir, texte libre de quelques mots pour donner au record une taille ordinaire.`,
        });
      }
      await finie(tx);
    }
  }

  // The chain continues from its last entry, in time order, as the store would have appended.
  const existantes = await new Promise((ok, ko) => {
    const demande = base.transaction("journal").objectStore("journal").getAll();
    demande.onsuccess = () => ok(demande.result);
    demande.onerror = () => ko(demande.error);
  });
  existantes.sort((a, b) => (a.horodatage < b.horodatage ? -1 : a.horodatage > b.horodatage ? 1 : a.id < b.id ? -1 : 1));
  const derniere = existantes[existantes.length - 1];
  let precedent = derniere?.hash_courant ?? "0".repeat(64);
  let temps = derniere ? Date.parse(derniere.horodatage) : Date.now();
  const encodeur = new TextEncoder();
  const hex = (octets) => Array.from(new Uint8Array(octets), (o) => o.toString(16).padStart(2, "0")).join("");
  for (let debut = 0; debut < entrees; debut += LOT) {
    const lot = [];
    for (let i = debut; i < Math.min(entrees, debut + LOT); i++) {
      temps += 1;
      const entree = {
        id: `j-${String(i).padStart(7, "0")}-${crypto.randomUUID()}`,
        horodatage: new Date(temps).toISOString(),
        utilisateur: "proprietaire",
        action: i % 3 === 0 ? "SUPPRESSION" : "MODIFICATION",
        cible: `${tables[i % tables.length]}:${i}`,
        details: `Version ${1 + (i % 4)} enregistrée depuis l'accueil`,
        hash_precedent: precedent,
      };
      const texte = `${entree.hash_precedent}|${entree.horodatage}|${entree.utilisateur}|${entree.action}|${entree.cible}|${entree.details}`;
      entree.hash_courant = hex(await crypto.subtle.digest("SHA-256", encodeur.encode(texte)));
      precedent = entree.hash_courant;
      lot.push(entree);
    }
    const tx = base.transaction("journal", "readwrite");
    for (const entree of lot) tx.objectStore("journal").put(entree);
    await finie(tx);
  }
  base.close();
  return { comptes, journal: existantes.length + entrees };
}

/**
 * Clicks the visible button or link whose text is `libelle` (or the first element matching
 * `selecteur`) and times, in the page's clock, each mark: the moment an element matching its
 * `selecteur` shows text matching its `motif` (or, given `nombre`, whose digits make that number)
 * and is painted. Waits for every mark that is not
 * `facultatif`. Key derivations started meanwhile are timed apart, so that a PIN check can be left
 * out of the figures.
 */
export async function mesurer({ libelle, selecteur, marques }) {
  const cible = selecteur
    ? document.querySelector(selecteur)
    : [...document.querySelectorAll("button, a")].find((b) => b.textContent.trim() === libelle && b.getClientRects().length > 0);
  if (!cible) throw new Error(`introuvable : ${libelle ?? selecteur}`);
  const attendues = marques.map((m) => ({ ...m, expression: new RegExp(m.motif ?? "") }));
  const convient = (m, texte) => (m.nombre === undefined ? m.expression.test(texte) : Number(texte.replace(/\D/g, "")) === m.nombre);
  const trouve = (m) => [...document.querySelectorAll(m.selecteur)].find((e) => convient(m, e.textContent));
  let derivation = 0;
  const derive = crypto.subtle.deriveBits;
  crypto.subtle.deriveBits = async function (...args) {
    const t = performance.now();
    try {
      return await derive.apply(this, args);
    } finally {
      derivation += performance.now() - t;
    }
  };
  const temps = {};
  const textes = {};
  try {
    const debut = performance.now();
    await new Promise((ok) => {
      const noter = () => {
        for (const m of attendues) {
          if (m.nom in temps) continue;
          const element = trouve(m);
          if (!element) continue;
          temps[m.nom] = -1;
          textes[m.nom] = element.textContent;
          requestAnimationFrame(() => setTimeout(() => {
            temps[m.nom] = performance.now() - debut;
            if (attendues.every((a) => a.facultatif || temps[a.nom] > 0)) {
              observateur.disconnect();
              ok();
            }
          }, 0));
        }
      };
      const observateur = new MutationObserver(noter);
      observateur.observe(document.body, { subtree: true, childList: true, characterData: true });
      cible.click();
      noter();
    });
    return { temps, textes, derivation };
  } finally {
    crypto.subtle.deriveBits = derive;
  }
}

/** The references, read with plain IndexedDB: counts, one getAll() of a table, the journal in batches. */
export async function reference({ base: nomBase, quoi, table, lot }) {
  const base = await new Promise((ok, ko) => {
    const demande = indexedDB.open(nomBase);
    demande.onsuccess = () => ok(demande.result);
    demande.onerror = () => ko(demande.error);
  });
  const lire = (demande) =>
    new Promise((ok, ko) => {
      demande.onsuccess = () => ok(demande.result);
      demande.onerror = () => ko(demande.error);
    });
  try {
    const debut = performance.now();
    let nombre = 0;
    if (quoi === "table") {
      nombre = (await lire(base.transaction(table).objectStore(table).getAll())).length;
    } else if (quoi === "journal") {
      const magasin = base.transaction("journal").objectStore("journal");
      let apres;
      for (;;) {
        const entrees = await lire(magasin.getAll(apres === undefined ? null : IDBKeyRange.lowerBound(apres, true), lot));
        nombre += entrees.length;
        if (entrees.length < lot) break;
        apres = entrees[entrees.length - 1].id;
      }
    } else {
      const tx = base.transaction(table);
      const comptes = await Promise.all(table.map((t) => lire(tx.objectStore(t).count())));
      nombre = comptes.reduce((a, b) => a + b, 0);
    }
    return { ms: performance.now() - debut, nombre };
  } finally {
    base.close();
  }
}
