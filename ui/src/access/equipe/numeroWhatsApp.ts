// The WhatsApp number typed for a collaborator. The field starts with the country's dialling
// prefix: left as it is, it names nobody, and a message sent to it would reach no one.

/** No dialling prefix is longer than three digits; a text with no more holds no number. */
const PREFIXE_SEUL = /^\+?\d{0,3}$/;

/** The number as typed (trimmed), or empty when it holds nothing beyond a dialling prefix. */
export function numeroWhatsApp(saisi: string): string {
  const numero = saisi.trim();
  return PREFIXE_SEUL.test(numero.replace(/[\s().-]/g, "")) ? "" : numero;
}
