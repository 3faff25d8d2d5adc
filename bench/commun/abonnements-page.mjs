// Runs inside the application's page, in either engine: sent as its source text, so it uses
// nothing from outside its own body.

/**
 * Writes `nombre` subscriptions straight into IndexedDB as the store lays them out (with the stamp
 * of a module-table change in `meta`): card "BANC-{i}", ending `fins[i % fins.length]` days from
 * today after 30 days of subscription, a balance when i is a multiple of `soldeTous`, no phone
 * when i is a multiple of `sansTelephoneTous` (0: every one has one).
 */
export async function remplirAbonnements({ base: nomBase, table, nombre, fins, soldeTous, sansTelephoneTous }) {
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
      const fin = fins[i % fins.length];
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
        telephone_client: sansTelephoneTous > 0 && i % sansTelephoneTous === 0 ? "" : "+242 06 612 48 30",
        formule_gym: "Mensuel Muscu + Cardio",
        date_echeance: dateA(fin),
        montant_attendu: 15000,
        montant_verse: i % soldeTous === 0 ? 10000 : 15000,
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
