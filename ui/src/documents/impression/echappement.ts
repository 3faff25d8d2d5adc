// Everything placed in the print page is text from records or settings: it is escaped, and
// an image is inserted only when its address is an inline raster image that cannot leave
// its attribute.

const ENTITES: Readonly<Record<string, string>> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" };

export function echapperHtml(texte: unknown): string {
  const chaine = texte === undefined || texte === null ? "" : String(texte);
  return chaine.replace(/[&<>"]/g, (caractere) => ENTITES[caractere] ?? caractere);
}

/** PNG, JPEG or WebP as read from a file: no quote, angle bracket, ampersand or blank can occur. */
const IMAGE_EN_LIGNE = /^data:image\/(?:png|jpeg|webp)(?:;[\w.+-]+=[\w.+-]+)*(?:;base64)?,[A-Za-z0-9+/=%._~-]*$/i;

/** The address unchanged when it is a safe inline image, else null (the image is left out). */
export function imageSure(adresse: unknown): string | null {
  return typeof adresse === "string" && IMAGE_EN_LIGNE.test(adresse) ? adresse : null;
}
