// One page of the A4 sheet, drawn from the document content. Every value is placed as text;
// an image only when it is an inline PNG, JPEG or WebP read from a file.
import type { ComponentChildren, Ref } from "preact";
import {
  GEOMETRIE,
  type AlignementHorizontal,
  type ContenuDocument,
  type DispositionCellule,
  type Orientation,
  type SectionDocument,
} from "../types";
import { enteteDocument } from "../modele/entete";
import { filigrane } from "../modele/entrainement";
import { signatureDocument, type SignatureDocument } from "../modele/signature";
import type { PageFeuille } from "./pagination";
import { dateFeuille } from "./textes";

/** What a certificate puts in place of the header, the body and the signature; the sheet is then one page. */
export interface BlocCertificat {
  entete: ComponentChildren;
  corps: ComponentChildren;
  signature: ComponentChildren;
  piedGauche: string;
  /** In place of the page count, for a document printed on other paper. */
  piedDroit?: string;
}

function classesCellule(disposition: DispositionCellule | undefined, colonne: AlignementHorizontal | undefined, contenu: ContenuDocument): string {
  const h = disposition?.h ?? colonne ?? "left";
  const v = disposition?.v ?? "middle";
  const pad = disposition?.pad ?? contenu.densiteTableau ?? "normal";
  return `kf-h-${h} kf-v-${v} kf-pad-${pad}`;
}

function Entete({ contenu }: { contenu: ContenuDocument }) {
  const entete = enteteDocument(contenu, dateFeuille(contenu));
  return (
    <header class="kf-entete">
      <div>
        <div class="kf-organisme">{entete.organisme}</div>
        {entete.niveaux.map((niveau, i) => (
          <div key={i} class="kf-niveau">
            {niveau}
          </div>
        ))}
      </div>
      <div class="kf-logo">{entete.logo && <img src={entete.logo} alt="Logo entreprise" />}</div>
      <div class="kf-mentions">
        {entete.mentions.length > 0 && <div class="kf-multiligne">{entete.mentions.join("\n")}</div>}
        {entete.reference && <div>{entete.reference}</div>}
        <div>{entete.date}</div>
      </div>
    </header>
  );
}

function Paires({ contenu, orientation }: { contenu: ContenuDocument; orientation: Orientation }) {
  if (!contenu.pairesFiche?.length) return null;
  return (
    <div class="kf-paires" style={{ gridTemplateColumns: `repeat(${GEOMETRIE[orientation].pairesParLigne}, minmax(0, 1fr))` }}>
      {contenu.pairesFiche.map((paire, i) => (
        <div key={i} class={`kf-paire${paire.estMontant ? " kf-paire--montant" : ""}${paire.pleineLargeur ? " kf-paire--pleine" : ""}`}>
          <div class="kf-paire__libelle">{paire.libelle}</div>
          <div class="kf-paire__valeur">{paire.valeur}</div>
        </div>
      ))}
    </div>
  );
}

function Tableau({ contenu, page }: { contenu: ContenuDocument; page: PageFeuille }) {
  if (contenu.entetes.length === 0) return null;
  const { alignements, alignementsEntetes, alignementsCellules } = contenu;
  return (
    <table class="kf-tableau">
      <thead>
        <tr>
          {contenu.entetes.map((titre, c) => (
            <th key={c} class={classesCellule(alignementsEntetes?.[c], alignements?.[c], contenu)}>
              {titre}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {page.lignes.map((ligne) => (
          <tr key={ligne.index}>
            {ligne.cellules.map((cellule, c) => (
              <td key={c} class={classesCellule(alignementsCellules?.[ligne.index]?.[c], alignements?.[c], contenu)}>
                {cellule}
              </td>
            ))}
          </tr>
        ))}
        {page.derniere &&
          (contenu.lignesTotaux ?? []).map((ligne, r) => (
            <tr key={`totaux-${r}`} class="kf-totaux">
              {ligne.map((cellule, c) => (
                <td key={c} class={classesCellule(undefined, alignements?.[c] ?? (c === 0 ? "left" : "right"), contenu)}>
                  {cellule}
                </td>
              ))}
            </tr>
          ))}
      </tbody>
    </table>
  );
}

function Section({ section }: { section: SectionDocument }) {
  const cadre = section.encadre === "simple" || section.encadre === "juridique" ? ` kf-section--${section.encadre}` : "";
  return (
    <section class={`kf-section${cadre}`}>
      <h3 class="kf-section__titre">{section.titre}</h3>
      {section.paragraphes.map((paragraphe, i) => (
        <p key={i}>{paragraphe}</p>
      ))}
      {section.points && section.points.length > 0 && (
        <ul>
          {section.points.map((point, i) => (
            <li key={i}>{point}</li>
          ))}
        </ul>
      )}
      {section.dessin && <div class="kf-dessin" style={{ maxWidth: `${section.dessin.largeur}pt` }} dangerouslySetInnerHTML={{ __html: section.dessin.svg }} />}
      {section.tableau && (
        <table class="kf-tableau">
          <thead>
            <tr>
              {section.tableau.entetes.map((titre, c) => (
                <th key={c} class="kf-h-left kf-v-middle kf-pad-normal">
                  {titre}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {section.tableau.lignes.map((ligne, r) => (
              <tr key={r}>
                {ligne.map((cellule, c) => (
                  <td key={c} class="kf-h-left kf-v-middle kf-pad-normal">
                    {cellule}
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </section>
  );
}

function Signature({ signature }: { signature: SignatureDocument }) {
  return (
    <div class="kf-signature">
      <div>{signature.lieuEtDate}</div>
      <div class="kf-signature__fonction">{signature.fonction}</div>
      {signature.importee ? (
        <>
          <div class="kf-signature__visuels">
            {signature.signature && <img class="kf-signature__image" src={signature.signature} alt="Signature" />}
            {signature.cachet && <img class="kf-signature__cachet" src={signature.cachet} alt="Cachet" />}
          </div>
          <div class="kf-signature__importee">{signature.mention}</div>
        </>
      ) : (
        <div class="kf-signature__manuscrit">{signature.mention}</div>
      )}
      {signature.signataire && <div class="kf-signature__nom">{signature.signataire}</div>}
    </div>
  );
}

export interface ProprietesFeuille {
  contenu: ContenuDocument;
  orientation: Orientation;
  page: PageFeuille;
  certificat?: BlocCertificat;
  zoom: number;
  refFeuille?: Ref<HTMLDivElement>;
}

export function Feuille({ contenu, orientation, page, certificat, zoom, refFeuille }: ProprietesFeuille) {
  const geometrie = GEOMETRIE[orientation];
  const signature = signatureDocument(contenu, dateFeuille(contenu));
  const marque = filigrane(contenu);
  return (
    <div
      ref={refFeuille}
      class={`keldra-feuille keldra-feuille--${orientation}`}
      style={{ width: `${geometrie.largeurFeuillePx}px`, minHeight: `${geometrie.hauteurFeuillePx}px`, transform: `scale(${zoom})` }}
    >
      {marque && (
        <div class="kf-filigrane">
          <span>{marque}</span>
        </div>
      )}
      <div class="kf-bande" />
      {certificat ? certificat.entete : <Entete contenu={contenu} />}
      <h2 class="kf-titre">{contenu.titre}</h2>
      {certificat ? (
        certificat.corps
      ) : (
        <>
          {contenu.sousTitre && <p class="kf-sous-titre">{contenu.sousTitre}</p>}
          <Paires contenu={contenu} orientation={orientation} />
          <Tableau contenu={contenu} page={page} />
          {page.derniere && contenu.mentionSommeEnLettres && (
            <div class="kf-lettres">
              <strong>Arrêté le présent document à la somme de :</strong> {contenu.mentionSommeEnLettres}.
            </div>
          )}
          {(contenu.sections ?? []).map((section, i) => (
            <Section key={i} section={section} />
          ))}
        </>
      )}
      {page.derniere && (certificat ? certificat.signature : signature && <Signature signature={signature} />)}
      <footer class="kf-pied">
        <span>{certificat ? certificat.piedGauche : contenu.structure.nomOrganisme}</span>
        <span>{certificat?.piedDroit ?? `Page ${page.numero} sur ${page.total}`}</span>
      </footer>
    </div>
  );
}
