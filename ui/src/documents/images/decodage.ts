// The engine's own decoder, the judge of whether an image opens: the same engine shows the
// documents and redraws their images.
import type { DecodeurImage } from "./imageDocument";

async function parImage(image: Blob): Promise<boolean> {
  const adresse = URL.createObjectURL(image);
  try {
    const element = new Image();
    element.src = adresse;
    await element.decode();
    return true;
  } catch {
    return false;
  } finally {
    URL.revokeObjectURL(adresse);
  }
}

export const decoderImage: DecodeurImage = async (image) => {
  if (typeof createImageBitmap === "function") {
    try {
      (await createImageBitmap(image)).close();
      return true;
    } catch {
      return false;
    }
  }
  if (typeof Image === "function" && typeof URL.createObjectURL === "function") return parImage(image);
  return true;
};
