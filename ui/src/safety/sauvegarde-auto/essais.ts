// Test helpers: a folder of automatic backups in memory, and a service over it that never waits.
import type { Store } from "../../data";
import { creerSauvegardeAuto, type DossierSauvegardes } from "./execution";

export function dossierEnMemoire() {
  const fichiers = new Map<string, string>();
  const dossier: DossierSauvegardes = {
    async ecrire(nom, contenu) {
      if (fichiers.has(nom)) return { ok: false, message: "existe" };
      fichiers.set(nom, contenu);
      return { ok: true, valeur: `/docs/KELDRA Gymora/Sauvegardes/${nom}` };
    },
    async lister() {
      return { ok: true, valeur: [...fichiers.keys()].sort() };
    },
    async supprimer(nom) {
      fichiers.delete(nom);
      return { ok: true, valeur: undefined };
    },
  };
  return { fichiers, dossier };
}

export function serviceDeTest(store: Store, dossier: DossierSauvegardes, maintenant: () => Date = () => new Date()) {
  return creerSauvegardeAuto({ store: () => ({ ok: true, valeur: store }), ceder: () => Promise.resolve(), maintenant, dossier });
}
