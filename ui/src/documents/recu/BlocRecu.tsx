// What the viewer's sheet draws for a receipt in place of the A4 header, body and signature: the
// receipt at the width of its paper, as the printer will give it.
import { enteteDocument } from "../modele/entete";
import { LIBELLE_FORMAT_RECU, PAPIERS_RECU } from "../modele/formatRecu";
import type { ContenuRecu } from "../modele/recu";
import { signatureDocument } from "../modele/signature";
import type { BlocCertificat } from "../visualiseur/Feuille";
import "./recu.css";

export function blocRecu(recu: ContenuRecu): BlocCertificat {
  const entete = enteteDocument(recu.document);
  const signature = signatureDocument(recu.document);
  const largeur = { maxWidth: `${PAPIERS_RECU[recu.format].largeurFeuillePx}px` };
  return {
    entete: (
      <header class="kr-entete" style={largeur}>
        {entete.logo && <img class="kr-logo" src={entete.logo} alt="Logo entreprise" />}
        <div class="kr-organisme">{entete.organisme}</div>
        {[...entete.niveaux, ...entete.mentions].map((ligne, i) => (
          <div key={i} class="kr-contact">
            {ligne}
          </div>
        ))}
      </header>
    ),
    corps: (
      <div class="kr-corps" style={largeur}>
        {recu.mention && <div class="kr-mention">{recu.mention}</div>}
        <div class="kr-date">Date : {recu.document.dateDocument}</div>
        <dl class="kr-lignes">
          {recu.lignes.map((ligne) => (
            <div key={ligne.libelle} class={ligne.valeur === recu.montant ? "kr-ligne kr-ligne--montant" : "kr-ligne"}>
              <dt>{ligne.libelle}</dt>
              <dd>{ligne.valeur}</dd>
            </div>
          ))}
        </dl>
        <div class="kr-lettres">
          <strong>Arrêté à la somme de :</strong> {recu.enLettres}.
        </div>
      </div>
    ),
    signature: signature && (
      <div class="kr-signature" style={largeur}>
        <div class="kr-lieu">{signature.lieuEtDate}</div>
        <div class="kr-fonction">{signature.fonction}</div>
        {signature.importee ? (
          <>
            <div class="kr-visuels">
              {signature.signature && <img src={signature.signature} alt="Signature" />}
              {signature.cachet && <img src={signature.cachet} alt="Cachet" />}
            </div>
            <div class="kr-importee">{signature.mention}</div>
          </>
        ) : (
          <div class="kr-manuscrit">{signature.mention}</div>
        )}
        {signature.signataire && <div class="kr-signataire">{signature.signataire}</div>}
      </div>
    ),
    piedGauche: entete.organisme,
    piedDroit: `Reçu · ${LIBELLE_FORMAT_RECU[recu.format]}`,
  };
}
