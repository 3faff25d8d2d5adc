// What the viewer's sheet draws for member cards: the cards at their real size, in order.
import { imageQr } from "../../access/qr/imageQr";
import type { BlocCertificat } from "../visualiseur/Feuille";
import { LIBELLE_CARTE, type ContenuCartes } from "./modele";
import "./cartes.css";

export function blocCartes(contenu: ContenuCartes): BlocCertificat {
  return {
    entete: null,
    corps: (
      <div class="kc-cartes">
        {contenu.cartes.map((c, i) => (
          <div key={i} class="kc-carte" data-code={c.code}>
            <div class="kc-bande" />
            {contenu.logo && <img class="kc-logo" src={contenu.logo} alt="Logo entreprise" />}
            <div class={contenu.logo ? "kc-organisme kc-organisme--logo" : "kc-organisme"}>{contenu.organisme}</div>
            <div class="kc-libelle">{LIBELLE_CARTE}</div>
            <div class="kc-nom">{c.nom}</div>
            <div class="kc-numero">N° {c.code}</div>
            <div class="kc-validite">{c.validite}</div>
            <img class="kc-qr" src={imageQr(c.code)} alt={`QR ${c.code}`} />
            {contenu.mention && <div class="kc-mention">{contenu.mention}</div>}
          </div>
        ))}
      </div>
    ),
    signature: null,
    piedGauche: contenu.organisme,
    piedDroit: contenu.planche ? "Cartes 85,6 × 54 mm · 8 par feuille A4" : "Carte 85,6 × 54 mm",
  };
}
