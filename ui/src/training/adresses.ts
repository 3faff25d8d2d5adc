// The publisher's drawings as the page serves them, for screens: no image data comes with them.
export const ADRESSES_VISUELS = {
  logo: "/logo-editeur.svg",
  signature: "/signature-editeur.svg",
  cachet: "/cachet-editeur.svg",
} as const;
