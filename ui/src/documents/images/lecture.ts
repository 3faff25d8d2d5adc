// A chosen file turned into the data URL the settings store, when it is an image of the documents.
import { octetsEnBase64 } from "../../bridge";
import { decoderImage } from "./decodage";
import { MESSAGE_IMAGE_REFUSEE, TAILLE_IMAGE_MAX_OCTETS, typeImageLisible, type DecodeurImage } from "./imageDocument";

export type ImageLue = { ok: true; dataUrl: string } | { ok: false; message: string };

const REFUS: ImageLue = { ok: false, message: MESSAGE_IMAGE_REFUSEE };

/** The data URL under the bytes' true media type, exactly as read. */
export async function lireImage(fichier: Blob, decoder: DecodeurImage = decoderImage): Promise<ImageLue> {
  if (fichier.size === 0 || fichier.size >= TAILLE_IMAGE_MAX_OCTETS) return REFUS;
  try {
    const octets = new Uint8Array(await fichier.arrayBuffer());
    const type = await typeImageLisible(octets, decoder);
    return type ? { ok: true, dataUrl: `data:${type};base64,${octetsEnBase64(octets)}` } : REFUS;
  } catch {
    return REFUS;
  }
}
