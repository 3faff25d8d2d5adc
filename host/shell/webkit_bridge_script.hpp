#pragma once
// The script injected at document start into the window's top frame: it exposes one invoke
// function under the public API object and the internal bridge object. Calls travel as the wire
// text through WebKit's script message handler with reply; the promise resolves with the
// command's string (undefined for commands without a result) or rejects with the error string.

#include <string_view>

namespace keldra_gymora {

inline constexpr std::string_view kWebkitMessageHandler = "keldra";

inline constexpr std::string_view kWebkitBridgeScript = R"JS((() => {
  "use strict";
  const handlers = window.webkit && window.webkit.messageHandlers;
  const port = handlers && handlers.keldra;
  if (!port) return;
  const invoke = (commande, args) =>
    new Promise((resolve) => resolve(JSON.stringify({ cmd: String(commande), args: args === undefined ? {} : args })))
      .then((requete) => port.postMessage(requete))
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
  const pont = Object.freeze({ invoke });
  for (const nom of ["keldraHote", "__keldraPont"]) {
    Object.defineProperty(window, nom, { value: pont, writable: false, configurable: false, enumerable: false });
  }
})();
)JS";

}  // namespace keldra_gymora
