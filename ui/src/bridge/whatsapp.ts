// Opening a WhatsApp click-to-chat link with a prepared message.
import { CONFIG } from "../config";
import { hotePresent, invoquer } from "./hote";

export interface ResultatWhatsApp {
  ok: true;
  url: string;
  message: string;
}

export const MESSAGE_WHATSAPP_OUVERT =
  "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.";

/** Lone surrogates (a cut emoji) would make the URI encoder throw; they become U+FFFD. */
function texteBienForme(texte: string): string {
  let resultat = "";
  for (let i = 0; i < texte.length; i += 1) {
    const code = texte.charCodeAt(i);
    if (code >= 0xd800 && code <= 0xdbff) {
      const suivant = texte.charCodeAt(i + 1);
      if (suivant >= 0xdc00 && suivant <= 0xdfff) {
        resultat += texte[i]! + texte[i + 1]!;
        i += 1;
        continue;
      }
      resultat += "\ufffd";
    } else if (code >= 0xdc00 && code <= 0xdfff) {
      resultat += "\ufffd";
    } else {
      resultat += texte[i]!;
    }
  }
  return resultat;
}

/** Percent-encodes every reserved character, including the !'()* that encodeURIComponent leaves. */
function encoderComposant(texte: string): string {
  return encodeURIComponent(texteBienForme(texte)).replace(
    /[!'()*]/g,
    (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`,
  );
}

/**
 * Only the digits of the number are kept; with none, the link names nobody and WhatsApp lets the
 * user choose the recipient.
 */
export function lienWhatsApp(message: string, telephone = ""): string {
  const chiffres = telephone.replace(/[^0-9]/g, "");
  return `https://${CONFIG.hoteClickToChat}/${chiffres}?text=${encoderComposant(message)}`;
}

function ouvrirDansNavigateur(url: string): void {
  try {
    window.open(url, "_blank", "noopener,noreferrer");
  } catch {
    // A page that may not open windows leaves the user where they are; the link is still returned.
  }
}

/** Through the host when present (it opens WhatsApp itself), else or on its refusal in a new tab. */
export async function ouvrirWhatsApp(message: string, telephone?: string): Promise<ResultatWhatsApp> {
  const url = lienWhatsApp(message, telephone);
  const ouvertParHote = hotePresent() && (await invoquer("ouvrir_url_externe", { url })).ok;
  if (!ouvertParHote) ouvrirDansNavigateur(url);
  return { ok: true, url, message: MESSAGE_WHATSAPP_OUVERT };
}
