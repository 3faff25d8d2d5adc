// The publisher's logo, signature and stamp: drawn as SVG in ui/assets, rasterised to PNG at build
// time for documents, which take inline images only. Screens show the drawings (adresses.ts).
import cachet from "../../assets/cachet-editeur.svg?png";
import logo from "../../assets/logo-editeur.svg?png";
import signature from "../../assets/signature-editeur.svg?png";

export const VISUELS_EDITEUR = { logo, signature, cachet } as const;
