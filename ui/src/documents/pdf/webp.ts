// The generator embeds PNG and JPEG only, while the settings accept WebP images too: those are
// redrawn as PNG before rendering, or left out when the engine cannot redraw them, so that one
// image never costs the whole document.
import { base64EnOctets, octetsEnBase64 } from "../../bridge";
import type { ContenuDocument } from "../types";

const WEBP = /^data:image\/webp;base64,/i;
const IMAGES = ["logoDataUrl", "signatureDataUrl", "cachetDataUrl"] as const;

export type ConvertisseurPng = (adresseWebp: string) => Promise<string>;

export const redessinerEnPng: ConvertisseurPng = async (adresse) => {
  const octets = base64EnOctets(adresse.replace(WEBP, ""));
  const image = await createImageBitmap(new Blob([octets], { type: "image/webp" }));
  const toile = new OffscreenCanvas(image.width, image.height);
  const contexte = toile.getContext("2d");
  if (!contexte) throw new Error("dessin indisponible");
  contexte.drawImage(image, 0, 0);
  image.close();
  const png = await toile.convertToBlob({ type: "image/png" });
  return `data:image/png;base64,${octetsEnBase64(new Uint8Array(await png.arrayBuffer()))}`;
};

export async function sansWebp(contenu: ContenuDocument, convertir: ConvertisseurPng = redessinerEnPng): Promise<ContenuDocument> {
  const aRedessiner = IMAGES.filter((cle) => WEBP.test(contenu.structure[cle]));
  if (aRedessiner.length === 0) return contenu;
  const structure = { ...contenu.structure };
  for (const cle of aRedessiner) {
    structure[cle] = await convertir(structure[cle]).catch(() => "");
  }
  return { ...contenu, structure };
}
