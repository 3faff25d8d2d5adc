// Bench profiles: the owner created through the assistant, then records written straight into the
// module tables (as the store lays them out), so that 20 000 of them take seconds, not minutes.

export const PIN = "246810";

export async function creerProprietaire(page) {
  await page.getByLabel("Code PIN personnel (6 chiffres) *").fill(PIN);
  await page.getByLabel("Confirmer le code PIN *").fill(PIN);
  await page.getByRole("button", { name: "Créer le compte et démarrer" }).click();
  await page.getByRole("heading", { name: /^Accueil — / }).waitFor();
}

/** Writes `total` records spread over the five module tables, in batches of one transaction each. */
export async function ajouterEnregistrements(page, total) {
  return page.evaluate(async (total) => {
    const base = await new Promise((ok, ko) => {
      const demande = indexedDB.open("keldra_com_keldra_gymora");
      demande.onsuccess = () => ok(demande.result);
      demande.onerror = () => ko(demande.error);
    });
    const tables = ["abonnes_salle_fitness", "cours_collectifs_fitness", "programmes_entrainement_clients", "equipements_salle_fitness", "caisse_salle_fitness"];
    const maintenant = new Date().toISOString();
    const parTable = Math.ceil(total / tables.length);
    for (const table of tables) {
      await new Promise((ok, ko) => {
        const tx = base.transaction(table, "readwrite");
        const magasin = tx.objectStore(table);
        for (let i = 0; i < parTable; i++) {
          const id = crypto.randomUUID();
          magasin.put({
            id,
            op_uuid: crypto.randomUUID(),
            version_enregistrement: 1,
            cree_le: maintenant,
            modifie_le: maintenant,
            est_exemple: false,
            est_formation: i % 50 === 0,
            code: `B-${i}`,
            nom_client: `Adhérent numéro ${i} de la salle`,
            date: "01/12/2026",
            montant: String(15000 + i),
            statut: "Actif à jour",
            observations: "Texte libre de quelques mots pour donner au record une taille ordinaire.",
          });
        }
        tx.oncomplete = ok;
        tx.onerror = () => ko(tx.error);
      });
    }
    base.close();
    return parTable * tables.length;
  }, total);
}
