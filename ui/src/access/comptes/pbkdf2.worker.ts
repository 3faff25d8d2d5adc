// One PBKDF2-HMAC-SHA-256 derivation away from the page's thread, for pages without WebCrypto. Each
// derivation gets its own worker, so the two secrets of a sign-in use two processor cores at once.
import { pbkdf2Sha256Direct } from "./pbkdf2Sha256";
import type { DemandePbkdf2 } from "./pbkdf2Script";

self.onmessage = (evenement: MessageEvent<DemandePbkdf2>) => {
  const { secret, sel, iterations, longueur } = evenement.data;
  self.postMessage(pbkdf2Sha256Direct(secret, sel, iterations, longueur));
};
