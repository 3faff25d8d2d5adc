#pragma once
// The two scripts injected at document start into the application's own top-level documents only:
// frames (print pages, document viewers), blob: documents and foreign pages get neither.
//
// The host's message handler is registered in a script world of its own, so that no page code, in
// the top frame or in any frame, can post to it. The relay script runs in that world of the top
// frame and is the only sender; the page script, in the page's world, exposes one invoke function
// (and the host's system) under the public API object and the internal bridge object, and reaches
// the relay through window events whose details are plain texts, the one thing both worlds read
// alike. A call resolves with the command's string (undefined for commands without a result) or
// rejects with the error string.

#include <string>
#include <string_view>

namespace keldra_gymora {

inline constexpr std::string_view kWebkitBridgeWorld = "keldra-pont";
inline constexpr std::string_view kWebkitMessageHandler = "keldra";

inline constexpr std::string_view kWebkitRelayScript = R"JS((() => {
  "use strict";
  const handlers = window.webkit && window.webkit.messageHandlers;
  const port = handlers && handlers.keldra;
  if (!port) return;
  const repondre = (id, reponse) =>
    window.dispatchEvent(new CustomEvent("keldra-reponse", { detail: JSON.stringify({ id, ...reponse }) }));
  window.addEventListener("keldra-appel", (evenement) => {
    let appel;
    try {
      appel = JSON.parse(String(evenement.detail));
    } catch {
      return;
    }
    if (!appel || typeof appel.id !== "number" || typeof appel.requete !== "string") return;
    Promise.resolve()
      .then(() => port.postMessage(appel.requete))
      .then(
        (texte) => repondre(appel.id, { texte: String(texte) }),
        (erreur) => repondre(appel.id, { echec: erreur instanceof Error ? erreur.message : String(erreur) }),
      );
  });
})();
)JS";

// The page script, naming the system the host runs on (a fixed word of the build, never page data).
inline std::string webkit_page_script(std::string_view system_label) {
  static constexpr std::string_view kBeforeLabel = R"JS((() => {
  "use strict";
  const plateforme = ")JS";
  static constexpr std::string_view kAfterLabel = R"JS(";
  const enAttente = new Map();
  let dernierAppel = 0;
  window.addEventListener("keldra-reponse", (evenement) => {
    let reponse;
    try {
      reponse = JSON.parse(String(evenement.detail));
    } catch {
      return;
    }
    const appel = reponse && enAttente.get(reponse.id);
    if (!appel) return;
    enAttente.delete(reponse.id);
    if (typeof reponse.echec === "string") appel.rejeter(reponse.echec);
    else appel.resoudre(reponse.texte);
  });
  const envoyer = (requete) =>
    new Promise((resoudre, rejeter) => {
      dernierAppel += 1;
      enAttente.set(dernierAppel, { resoudre, rejeter });
      window.dispatchEvent(
        new CustomEvent("keldra-appel", { detail: JSON.stringify({ id: dernierAppel, requete }) }),
      );
    });
  const invoke = (commande, args) =>
    new Promise((resolve) => resolve(JSON.stringify({ cmd: String(commande), args: args === undefined ? {} : args })))
      .then(envoyer)
      .then(
        (texte) => {
          const reponse = JSON.parse(texte);
          if (Object.prototype.hasOwnProperty.call(reponse, "erreur")) throw String(reponse.erreur);
          return reponse.ok === null ? undefined : reponse.ok;
        },
        (erreur) => {
          throw erreur instanceof Error ? erreur.message : String(erreur);
        },
      );
  const pont = Object.freeze({ invoke, plateforme });
  for (const nom of ["keldraHote", "__keldraPont"]) {
    Object.defineProperty(window, nom, { value: pont, writable: false, configurable: false, enumerable: false });
  }
})();
)JS";
  std::string script;
  script.reserve(kBeforeLabel.size() + system_label.size() + kAfterLabel.size());
  script.append(kBeforeLabel).append(system_label).append(kAfterLabel);
  return script;
}

}  // namespace keldra_gymora
