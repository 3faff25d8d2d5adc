// The "Visuels A4" tab: the logo, signature and stamp images with the switch that puts each on
// the documents and the button that takes it off. Every change is saved at once.
import { useRef } from "preact/hooks";
import { Bouton, Carte } from "../../../composants";
import type { ProfilStructure } from "../../../data";
import { lireImage } from "../../../documents";
import { useApplication } from "../contexte";
import { MESSAGE_IDENTITE_ENREGISTREE, MESSAGE_RETOUR_MANUSCRIT, MESSAGE_VISUEL_IMPORTE, MESSAGE_VISUEL_RETIRE } from "./structure";
import { useEnregistrerStructure } from "./useEnregistrerStructure";

interface Visuel {
  id: string;
  importer: string;
  retirer: string;
  cocher: string;
  image: "logoDataUrl" | "signatureDataUrl" | "cachetDataUrl";
  drapeau: "afficherLogo" | "apposerSignature" | "apposerCachet";
}

const VISUELS: readonly Visuel[] = [
  { id: "logo", importer: "Importer mon logo", retirer: "Retirer mon logo", cocher: "Afficher mon logo sur les PDF", image: "logoDataUrl", drapeau: "afficherLogo" },
  { id: "signature", importer: "Importer ma signature", retirer: "Retirer ma signature", cocher: "Apposer ma signature", image: "signatureDataUrl", drapeau: "apposerSignature" },
  { id: "cachet", importer: "Importer mon cachet", retirer: "Retirer mon cachet", cocher: "Apposer mon cachet", image: "cachetDataUrl", drapeau: "apposerCachet" },
];

const TYPES_ACCEPTES = "image/png,image/jpeg,image/webp";

function LigneVisuel({ visuel, profil, occupe, onProfil }: { visuel: Visuel; profil: ProfilStructure; occupe: boolean; onProfil: (p: ProfilStructure, message: string) => void }) {
  const application = useApplication();
  const selecteur = useRef<HTMLInputElement>(null);
  const image = profil[visuel.image];

  async function importer(fichier: File | undefined) {
    if (!fichier) return;
    const lu = await lireImage(fichier);
    if (!lu.ok) {
      application.definirMessageParametres(lu.message);
      return;
    }
    // Read again: another save may have landed while the file was read.
    onProfil({ ...application.structure.value, [visuel.image]: lu.dataUrl, [visuel.drapeau]: true }, MESSAGE_VISUEL_IMPORTE);
  }

  return (
    <div class="keldra-visuel">
      <Bouton variante="secondaire" taille="petite" disabled={occupe} onClick={() => selecteur.current?.click()}>
        {visuel.importer}
      </Bouton>
      <input
        ref={selecteur}
        type="file"
        accept={TYPES_ACCEPTES}
        hidden
        aria-label={visuel.importer}
        onChange={(e) => {
          const fichier = e.currentTarget.files?.[0];
          e.currentTarget.value = "";
          void importer(fichier);
        }}
      />
      <label class="keldra-visuel__case">
        <input
          type="checkbox"
          checked={profil[visuel.drapeau]}
          disabled={occupe}
          onChange={(e) => onProfil({ ...application.structure.value, [visuel.drapeau]: e.currentTarget.checked }, MESSAGE_IDENTITE_ENREGISTREE)}
        />
        {visuel.cocher}
      </label>
      <span class="keldra-visuel__vignette">{image && <img src={image} alt="" />}</span>
      <Bouton
        variante="discret"
        taille="petite"
        disabled={occupe || !image}
        aria-label={visuel.retirer}
        onClick={() => onProfil({ ...application.structure.value, [visuel.image]: "", [visuel.drapeau]: false }, MESSAGE_VISUEL_RETIRE)}
      >
        Retirer
      </Bouton>
    </div>
  );
}

export function OngletVisuels() {
  const application = useApplication();
  const profil = application.structure.value;
  const { occupe, enregistrer } = useEnregistrerStructure();
  const sauver = (nouveau: ProfilStructure, message: string) => void enregistrer(nouveau, message);

  return (
    <Carte titre="Logo, signature et cachet client sur vos documents A4 (UNI-17)" class="keldra-visuels">
      {VISUELS.map((visuel) => (
        <LigneVisuel key={visuel.id} visuel={visuel} profil={profil} occupe={occupe} onProfil={sauver} />
      ))}
      <div class="keldra-parametres__actions">
        <Bouton
          variante="secondaire"
          disabled={occupe}
          onClick={() => sauver({ ...application.structure.value, apposerSignature: false, apposerCachet: false }, MESSAGE_RETOUR_MANUSCRIT)}
        >
          Retour au manuscrit
        </Bouton>
      </div>
    </Carte>
  );
}
