// Where the manifest is asked for: the maker's site under its "www." form, the pretty REST path
// first, then the plain one for servers without rewriting.

export const CHEMINS_MANIFESTE = ["/wp-json/keldra/v2/update/manifest", "/index.php?rest_route=/keldra/v2/update/manifest"] as const;

/** The package identifier without its maker prefix, as the service names the product. */
export function slugProduit(identifiantPaquet: string): string {
  return identifiantPaquet
    .replace(/^com\.keldra\./i, "")
    .replace(/[^A-Za-z0-9]+/g, "-")
    .toLowerCase();
}

export interface DemandeManifeste {
  domaine: string;
  slug: string;
  version: string;
  plateforme: string;
}

export function urlsManifeste({ domaine, slug, version, plateforme }: DemandeManifeste): string[] {
  const requete = [
    ["app", slug],
    ["current", version],
    ["platform", plateforme],
  ]
    .map(([cle, valeur]) => `${cle}=${encodeURIComponent(valeur ?? "")}`)
    .join("&");
  return CHEMINS_MANIFESTE.map((chemin) => {
    const url = `https://www.${domaine}${chemin}`;
    return `${url}${url.includes("?") ? "&" : "?"}${requete}`;
  });
}
