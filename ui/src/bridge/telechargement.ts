// Browser download through a temporary object link: how a page without the host saves a file.
import { base64EnOctets } from "./base64";

/** Long enough for the browser to start reading the object before its address is released. */
export const DELAI_LIBERATION_ADRESSE_MS = 1500;

/** Throws when the content is not Base64 or the page cannot create the link. */
export function telechargerDansNavigateur(nomFichier: string, typeMime: string, contenuBase64: string): void {
  const blob = new Blob([base64EnOctets(contenuBase64)], { type: typeMime });
  const adresse = URL.createObjectURL(blob);
  setTimeout(() => URL.revokeObjectURL(adresse), DELAI_LIBERATION_ADRESSE_MS);
  const lien = document.createElement("a");
  lien.href = adresse;
  lien.download = nomFichier;
  lien.style.display = "none";
  document.body.appendChild(lien);
  try {
    lien.click();
  } finally {
    lien.remove();
  }
}
