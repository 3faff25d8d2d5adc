// The organisation's images as a document shows them, checked again before a PDF: an image stored
// before the settings decoded what they admit may not open, and one image must never cost the
// whole document.
import { base64EnOctets } from "../../bridge";
import type { ContenuDocument } from "../types";
import { decoderImage } from "./decodage";
import { imageSure, typeImageLisible, type DecodeurImage } from "./imageDocument";

interface Visuel {
  nom: string;
  image: "logoDataUrl" | "signatureDataUrl" | "cachetDataUrl";
  drapeau: "afficherLogo" | "apposerSignature" | "apposerCachet";
}

const VISUELS: readonly Visuel[] = [
  { nom: "logo", image: "logoDataUrl", drapeau: "afficherLogo" },
  { nom: "signature", image: "signatureDataUrl", drapeau: "apposerSignature" },
  { nom: "cachet", image: "cachetDataUrl", drapeau: "apposerCachet" },
];

export interface VisuelsVerifies {
  contenu: ContenuDocument;
  /** Names of the images left out, in the order of the page. */
  ecartes: string[];
}

const affiches = (contenu: ContenuDocument): Visuel[] =>
  VISUELS.filter(({ image, drapeau }) => contenu.structure[drapeau] && contenu.structure[image] !== "");

function sans(contenu: ContenuDocument, visuels: readonly Visuel[]): ContenuDocument {
  if (visuels.length === 0) return contenu;
  const structure = { ...contenu.structure };
  for (const { image, drapeau } of visuels) {
    structure[image] = "";
    structure[drapeau] = false;
  }
  return { ...contenu, structure };
}

async function lisible(adresse: string, decoder: DecodeurImage): Promise<boolean> {
  const sure = imageSure(adresse);
  if (!sure) return false;
  try {
    return (await typeImageLisible(base64EnOctets(sure.slice(sure.indexOf(",") + 1)), decoder)) !== null;
  } catch {
    return false;
  }
}

/** The content without the shown images that are not images of the documents. */
export async function visuelsLisibles(contenu: ContenuDocument, decoder: DecodeurImage = decoderImage): Promise<VisuelsVerifies> {
  const illisibles: Visuel[] = [];
  for (const visuel of affiches(contenu)) {
    if (!(await lisible(contenu.structure[visuel.image], decoder))) illisibles.push(visuel);
  }
  return { contenu: sans(contenu, illisibles), ecartes: illisibles.map(({ nom }) => nom) };
}

/** The content without any of its images, for a generator that refused an image the engine opened. */
export function sansVisuels(contenu: ContenuDocument): VisuelsVerifies {
  const visuels = affiches(contenu);
  return { contenu: sans(contenu, visuels), ecartes: visuels.map(({ nom }) => nom) };
}

export function messageVisuelsEcartes(noms: readonly string[]): string {
  return noms.length === 1
    ? `Image illisible laissée de côté : ${noms[0]} — importez-la de nouveau dans Paramètres, « Visuels A4 ».`
    : `Images illisibles laissées de côté : ${noms.join(", ")} — importez-les de nouveau dans Paramètres, « Visuels A4 ».`;
}
