// The "Identité" tab: the organisation's name, country and currency, signing city, signatory and
// header mentions, as every document header and signature shows them.
import { useEffect, useRef, useState } from "preact/hooks";
import { Bouton, CadreChamp, Carte } from "../../../composants";
import { libellePays, PAYS, profilAvecPays, PROFIL_STRUCTURE_DEFAUT, villeApresChoixPays, type ProfilStructure } from "../../../data";
import { useApplication } from "../contexte";
import { brouillonRelu } from "./brouillon";
import { MESSAGE_IDENTITE_ENREGISTREE } from "./structure";
import { useEnregistrerStructure } from "./useEnregistrerStructure";

type ChampTexte = "nomOrganisme" | "villeSignature" | "signataireFonction" | "signataireNom" | "mentionsDroite" | "whatsappStructure";

export function OngletIdentite() {
  const application = useApplication();
  const structure = application.structure.value;
  const [brouillon, setBrouillon] = useState<ProfilStructure>(structure);
  const lu = useRef(structure);
  const { occupe, enregistrer } = useEnregistrerStructure();

  // A restore replaces the profile while this tab is open: the draft follows what it changed.
  useEffect(() => {
    const ancien = lu.current;
    if (ancien === structure) return;
    lu.current = structure;
    setBrouillon((courant) => brouillonRelu(courant, ancien, structure));
  }, [structure]);

  const lier = (champ: ChampTexte) => ({
    value: brouillon[champ],
    onInput: (e: { currentTarget: HTMLInputElement | HTMLTextAreaElement }) => setBrouillon({ ...brouillon, [champ]: e.currentTarget.value }),
  });

  function sauver() {
    const nom = brouillon.nomOrganisme.trim() || PROFIL_STRUCTURE_DEFAUT.nomOrganisme;
    // The images may have changed in the visuals tab since this draft was taken.
    const { logoDataUrl, signatureDataUrl, cachetDataUrl, afficherLogo, apposerSignature, apposerCachet } = application.structure.value;
    const profil = { ...brouillon, nomOrganisme: nom, logoDataUrl, signatureDataUrl, cachetDataUrl, afficherLogo, apposerSignature, apposerCachet };
    void enregistrer(profil, MESSAGE_IDENTITE_ENREGISTREE).then((ok) => ok && setBrouillon(profil));
  }

  return (
    <Carte titre="Identité de votre entreprise et documents A4" class="keldra-identite">
      <div class="keldra-identite__grille">
        <CadreChamp pour="keldra-identite-nom" libelle="Entreprise *">
          <input id="keldra-identite-nom" class="keldra-saisie" type="text" autoComplete="organization" {...lier("nomOrganisme")} />
        </CadreChamp>
        <CadreChamp pour="keldra-identite-pays" libelle="Pays & devise">
          <select
            id="keldra-identite-pays"
            class="keldra-saisie"
            value={brouillon.paysCode}
            onChange={(e) => {
              const code = e.currentTarget.value;
              setBrouillon({ ...profilAvecPays(brouillon, code), villeSignature: villeApresChoixPays(brouillon.villeSignature, code) });
            }}
          >
            {PAYS.map((p) => (
              <option key={p.code} value={p.code}>
                {libellePays(p)}
              </option>
            ))}
          </select>
        </CadreChamp>
        <CadreChamp pour="keldra-identite-ville" libelle="Ville signature">
          <input id="keldra-identite-ville" class="keldra-saisie" type="text" {...lier("villeSignature")} />
        </CadreChamp>
        <CadreChamp pour="keldra-identite-fonction" libelle="Fonction">
          <input id="keldra-identite-fonction" class="keldra-saisie" type="text" {...lier("signataireFonction")} />
        </CadreChamp>
        <CadreChamp pour="keldra-identite-signataire" libelle="Signataire">
          <input id="keldra-identite-signataire" class="keldra-saisie" type="text" autoComplete="name" {...lier("signataireNom")} />
        </CadreChamp>
        <CadreChamp pour="keldra-identite-whatsapp" libelle="WhatsApp de la salle">
          <input id="keldra-identite-whatsapp" class="keldra-saisie" type="tel" inputMode="tel" autoComplete="tel" {...lier("whatsappStructure")} />
        </CadreChamp>
        <CadreChamp pour="keldra-identite-mentions" libelle="Mentions en-tête A4" class="keldra-identite__large">
          <textarea id="keldra-identite-mentions" class="keldra-saisie keldra-identite__mentions" rows={3} {...lier("mentionsDroite")} />
        </CadreChamp>
      </div>
      <div class="keldra-parametres__actions">
        <Bouton variante="primaire" disabled={occupe} onClick={sauver}>
          Enregistrer l'identité
        </Bouton>
      </div>
    </Carte>
  );
}
