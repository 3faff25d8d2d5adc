import { IDENTITE } from "../identite";

const DOSSIER_PAR_DEFAUT = "KELDRA";

/** Folder under Documents where the host saves files: the product name reduced to plain ASCII. */
export function nomDossierApplication(nomProduit: string = IDENTITE.nom): string {
  const nom = nomProduit
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .replace(/[^A-Za-z0-9 _-]/g, "")
    .trim();
  return nom === "" ? DOSSIER_PAR_DEFAUT : nom;
}
