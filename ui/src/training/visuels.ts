// The publisher's logo, signature and stamp: drawn as SVG in ui/assets, rasterised to PNG at build
// time for documents (which take inline images only); screens show the drawings themselves.
import cachet from "../../assets/cachet-editeur.svg?png";
import logo from "../../assets/logo-editeur.svg?png";
import signature from "../../assets/signature-editeur.svg?png";

export const VISUELS_EDITEUR = { logo, signature, cachet } as const;

export const ADRESSES_VISUELS = {
  logo: "/logo-editeur.svg",
  signature: "/signature-editeur.svg",
  cachet: "/cachet-editeur.svg",
} as const;
