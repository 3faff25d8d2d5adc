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
        // Random, as the store draws them: read by identifier, the entries come out of time order.
        id: crypto.randomUUID(),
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

/**
 * Watches the document, from as early as the engine lets it run, for the unlock screen's PIN field
 * (found by its label, as a user finds it) and marks when it is first there and painted, in the
 * page's clock: milliseconds since the navigation started. Running it again in the same document
 * changes nothing. Answers the document's time origin and whether the field was already there when
 * the watch began (the moment is then lost).
 */
export function sonderDemarrage({ libelle }) {
  const deja = window.__bancDemarrage;
  if (deja) return { origine: performance.timeOrigin, tard: deja.tard };
  const etat = { tard: false, ecran: undefined };
  window.__bancDemarrage = etat;
  const champ = () => {
    const etiquette = [...document.querySelectorAll("label")].find((l) => l.textContent.replace(/\s+/g, " ").trim() === libelle);
    const element = etiquette && document.getElementById(etiquette.htmlFor);
    return element && !element.disabled ? element : null;
  };
  const noter = () => {
    if (etat.ecran !== undefined || !champ()) return;
    etat.ecran = -1;
    observateur.disconnect();
    requestAnimationFrame(() => setTimeout(() => (etat.ecran = performance.now()), 0));
  };
  const observateur = new MutationObserver(noter);
  observateur.observe(document, { subtree: true, childList: true });
  etat.tard = champ() !== null;
  noter();
  return { origine: performance.timeOrigin, tard: etat.tard };
}

/** The mark of `sonderDemarrage` once painted (a minute at most). */
export async function attendreDemarrage() {
  const etat = window.__bancDemarrage;
  if (!etat) throw new Error("aucune sonde dans ce document");
  const limite = performance.now() + 60_000;
  while (!(etat.ecran > 0)) {
    if (performance.now() > limite) throw new Error("écran de déverrouillage jamais affiché");
    await new Promise((ok) => setTimeout(ok, 20));
  }
  return { ecran: etat.ecran, tard: etat.tard };
}

/**
 * The floor of a start: opens the database as it stands (no version asked, so no upgrade), reads
 * the accounts with one getAll() and paints a line. Answers, in the page's clock, when it began,
 * when the line was painted, and when the document's own bytes had arrived.
 */
export async function ouvrirComptes({ base: nomBase }) {
  const debut = performance.now();
  const base = await new Promise((ok, ko) => {
    const demande = indexedDB.open(nomBase);
    demande.onsuccess = () => ok(demande.result);
    demande.onerror = () => ko(demande.error);
  });
  const comptes = await new Promise((ok, ko) => {
    const demande = base.transaction("comptes").objectStore("comptes").getAll();
    demande.onsuccess = () => ok(demande.result);
    demande.onerror = () => ko(demande.error);
  });
  base.close();
  const ligne = document.createElement("p");
  ligne.textContent = `${comptes.length} compte(s)`;
  document.body.append(ligne);
  const fin = await new Promise((ok) => requestAnimationFrame(() => setTimeout(() => ok(performance.now()), 0)));
  ligne.remove();
  return { debut, fin, documentRecu: performance.getEntriesByType("navigation")[0]?.responseEnd ?? 0, comptes: comptes.length };
}

/**
 * Starts watching the main thread until `releverTaches`: the engine's `longtask` entries where it
 * reports them, otherwise a heartbeat of zero-delay timers, each interval between two beats being
 * a time the main thread could not come back to its tasks; animation frames are then timed too, as
 * the window's frame rate can fall while its main thread stays free. Answers the method.
 */
export function surveillerTaches() {
  const etat = { durees: [], images: [], arreter: () => {} };
  if (PerformanceObserver.supportedEntryTypes?.includes("longtask")) {
    const observateur = new PerformanceObserver((liste) => etat.durees.push(...liste.getEntries().map((e) => e.duration)));
    observateur.observe({ type: "longtask" });
    etat.methode = "longtask entries (tasks of 50 ms or more; 0 when there were none)";
    etat.arreter = () => {
      etat.durees.push(...observateur.takeRecords().map((e) => e.duration));
      observateur.disconnect();
    };
  } else {
    let actif = true;
    const intervalles = (liste, suivant) => {
      let avant = performance.now();
      const pas = () => {
        if (!actif) return;
        const maintenant = performance.now();
        liste.push(maintenant - avant);
        avant = maintenant;
        suivant(pas);
      };
      suivant(pas);
    };
    intervalles(etat.durees, (pas) => setTimeout(pas, 0));
    intervalles(etat.images, requestAnimationFrame);
    etat.methode = "no longtask entries in this engine: gaps in a zero-delay timer heartbeat";
    etat.arreter = () => (actif = false);
  }
  window.__bancTaches = etat;
  return etat.methode;
}

/**
 * Once the page has stopped changing for `calmeMs` (ten seconds at most), ends the watch of
 * `surveillerTaches` and answers the longest task or gap, how many went over `seuil` ms, and, with
 * the heartbeat, the median and longest intervals between animation frames.
 */
export async function releverTaches({ seuil, calmeMs }) {
  const etat = window.__bancTaches;
  if (!etat) throw new Error("aucune surveillance en cours");
  let dernierChangement = performance.now();
  const observateur = new MutationObserver(() => (dernierChangement = performance.now()));
  observateur.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
  const limite = performance.now() + 10_000;
  while (performance.now() - dernierChangement < calmeMs && performance.now() < limite) await new Promise((ok) => setTimeout(ok, 50));
  observateur.disconnect();
  etat.arreter();
  delete window.__bancTaches;
  const triees = [...etat.durees].sort((a, b) => a - b);
  const images = [...etat.images].sort((a, b) => a - b);
  return {
    methode: etat.methode,
    plusLongue: triees.length ? triees[triees.length - 1] : 0,
    auDela: triees.filter((d) => d > seuil).length,
    images: images.length ? { mediane: images[Math.floor(images.length / 2)], plusLongue: images[images.length - 1] } : undefined,
  };
}

/**
 * Scrolls the frame that scrolls the element `selecteur` (the page itself when no inner frame
 * does) from its top to its bottom in `pas` equal steps, each step painted before the next.
 */
export async function defiler({ selecteur, pas }) {
  const element = document.querySelector(selecteur);
  if (!element) throw new Error(`introuvable : ${selecteur}`);
  let cadre = element.parentElement;
  while (cadre && !(cadre.scrollHeight > cadre.clientHeight && /auto|scroll/.test(getComputedStyle(cadre).overflowY))) cadre = cadre.parentElement;
  cadre ??= document.scrollingElement;
  const image = () => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0)));
  cadre.scrollTop = 0;
  await image();
  const hauteur = cadre.scrollHeight - cadre.clientHeight;
  for (let i = 1; i <= pas; i++) {
    cadre.scrollTop = (hauteur * i) / pas;
    await image();
  }
  return { hauteur, enBas: cadre.scrollTop >= hauteur - 1 };
}

/**
 * Waits (a minute at most) until the first element matching `selecteur` shows the number `nombre`
 * (when given) and its attribute `attribut` (when given) is no longer `avant`. Answers its text
 * and that attribute.
 */
export async function attendre({ selecteur, nombre, attribut, avant }) {
  const limite = performance.now() + 60_000;
  for (;;) {
    const element = document.querySelector(selecteur);
    const convient =
      element &&
      (nombre === undefined || Number(element.textContent.replace(/\D/g, "")) === nombre) &&
      (attribut === undefined || element.getAttribute(attribut) !== avant);
    if (convient) return { texte: element.textContent.trim(), attribut: attribut === undefined ? undefined : element.getAttribute(attribut) };
    if (performance.now() > limite) throw new Error(`attente vaine : ${selecteur}`);
    await new Promise((ok) => setTimeout(ok, 20));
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
