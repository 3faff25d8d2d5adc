// The document viewer: the content drawn page by page on a scaled A4 sheet, with orientation,
// zoom and the caller's actions. It shows and forwards; every action belongs to its caller.
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import { partagerFichier } from "../../bridge";
import { ATTRIBUT_COUCHE, Bouton, EVENEMENTS_RETOUR, LigneStatut } from "../../composants";
import { GEOMETRIE, type ContenuDocument, type Orientation } from "../types";
import { Feuille, type BlocCertificat } from "./Feuille";
import { useLargeurEtroite } from "./largeurEtroite";
import { pageFeuille } from "./pagination";
import { ligneEtat, messagePreparation, orientationDe } from "./textes";
import { hauteurFeuille, pourcentageZoom, tailleCadre, zoomAjuste, zoomPas, type ModeZoom } from "./zoom";
import "./visualiseur.css";

type Action = () => unknown;

export interface ProprietesVisualiseur {
  contenu: ContenuDocument;
  certificat?: BlocCertificat;
  /** The caller's report of its last action. */
  statut?: string;
  onFermer: () => void;
  /** Absent for a document made for one paper (a receipt): there is no orientation to choose. */
  onChangerOrientation?: (orientation: Orientation) => void;
  onImprimer: Action;
  onEnregistrerPdf: Action;
  onOuvrirExterne?: Action;
  onPartager?: Action;
  /** Base64 of the PDF, shared from the Documents folder when there is no share action; nothing falls back to the save action. */
  produirePdf?: () => Promise<string | null | undefined>;
  nomFichierPartage?: string;
}

const FOCALISABLES = "button:not([disabled]), [href], [tabindex]:not([tabindex=\"-1\"])";

/** Tab stays inside the viewer, as in every modal of the interface. */
function garderFocus(evenement: KeyboardEvent, boite: HTMLElement | null) {
  if (evenement.key !== "Tab" || !boite) return;
  const elements = Array.from(boite.querySelectorAll<HTMLElement>(FOCALISABLES));
  const premier = elements[0];
  const dernier = elements[elements.length - 1];
  if (!premier || !dernier) return;
  if (evenement.shiftKey && (document.activeElement === premier || document.activeElement === boite)) {
    evenement.preventDefault();
    dernier.focus();
  } else if (!evenement.shiftKey && document.activeElement === dernier) {
    evenement.preventDefault();
    premier.focus();
  }
}

const ORIENTATIONS: readonly [Orientation, string][] = [
  ["portrait", "Portrait"],
  ["landscape", "Paysage"],
];

/** An entry of the "⋯" menu; a checked one shows the current choice among its neighbours. */
interface EntreeMenu {
  libelle: string;
  coche?: boolean;
  agir: () => void;
}

/** The padding the stage keeps around the sheet, read from its style so phones can give it all. */
function margeHorizontale(element: HTMLElement): number {
  const style = getComputedStyle(element);
  return (parseFloat(style.paddingLeft) || 0) + (parseFloat(style.paddingRight) || 0);
}

export function Visualiseur(proprietes: ProprietesVisualiseur) {
  const { contenu, certificat, statut, onFermer, onChangerOrientation } = proprietes;
  const orientations = onChangerOrientation ? ORIENTATIONS.map(([valeur, libelle]) => ({ valeur, libelle, choisir: () => onChangerOrientation(valeur) })) : [];
  const orientation = orientationDe(contenu);
  const geometrie = GEOMETRIE[orientation];
  const [numeroPage, setNumeroPage] = useState(1);
  const [mode, setMode] = useState<ModeZoom>("largeur");
  const [zoom, setZoom] = useState(1);
  const [hauteur, setHauteur] = useState(geometrie.hauteurFeuillePx);
  const [pleinEcran, setPleinEcran] = useState(false);
  const [menuOuvert, setMenuOuvert] = useState(false);
  const [statutPropre, setStatutPropre] = useState("");
  const etroite = useLargeurEtroite();
  // The ref stops a second press before the disabled buttons are drawn; the state draws them.
  const actionEnCours = useRef(false);
  const [occupe, setOccupe] = useState(false);
  const boite = useRef<HTMLDivElement>(null);
  const scene = useRef<HTMLDivElement>(null);
  const feuille = useRef<HTMLDivElement>(null);
  const ancreMenu = useRef<HTMLDivElement>(null);
  const page = pageFeuille(contenu, orientation, numeroPage, certificat !== undefined);

  useEffect(() => {
    const avant = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    boite.current?.focus();
    return () => avant?.focus();
  }, []);

  useEffect(() => {
    setNumeroPage(1);
    setMode("largeur");
  }, [orientation, contenu.titre]);

  // Escape and the shell's back request close the menu first, then the viewer.
  useEffect(() => {
    const reculer = () => (menuOuvert ? setMenuOuvert(false) : onFermer());
    const touche = (evenement: KeyboardEvent) => {
      if (evenement.key !== "Escape") return;
      evenement.preventDefault();
      reculer();
    };
    const retour = (evenement: Event) => {
      evenement.preventDefault();
      reculer();
    };
    window.addEventListener("keydown", touche);
    window.addEventListener(EVENEMENTS_RETOUR.visionneuse, retour);
    return () => {
      window.removeEventListener("keydown", touche);
      window.removeEventListener(EVENEMENTS_RETOUR.visionneuse, retour);
    };
  }, [menuOuvert, onFermer]);

  // A tap beside the open menu closes it, as on every phone menu.
  useEffect(() => {
    if (!menuOuvert) return;
    const ailleurs = (evenement: PointerEvent) => {
      if (!ancreMenu.current?.contains(evenement.target as Node)) setMenuOuvert(false);
    };
    document.addEventListener("pointerdown", ailleurs);
    return () => document.removeEventListener("pointerdown", ailleurs);
  }, [menuOuvert]);

  useLayoutEffect(() => {
    const mesurer = () => {
      if (!scene.current || !feuille.current) return;
      const mesures = {
        largeurScene: scene.current.clientWidth,
        hauteurScene: scene.current.clientHeight,
        margeScene: margeHorizontale(scene.current),
        largeurFeuille: geometrie.largeurFeuillePx,
        hauteurMinFeuille: geometrie.hauteurFeuillePx,
        hauteurContenu: feuille.current.offsetHeight,
      };
      setHauteur(hauteurFeuille(mesures));
      setZoom((courant) => zoomAjuste(mode, mesures, courant));
    };
    mesurer();
    window.addEventListener("resize", mesurer);
    const observateur = typeof ResizeObserver === "undefined" ? undefined : new ResizeObserver(mesurer);
    if (scene.current) observateur?.observe(scene.current);
    return () => {
      window.removeEventListener("resize", mesurer);
      observateur?.disconnect();
    };
  }, [mode, zoom, orientation, numeroPage, pleinEcran, etroite, contenu, certificat]);

  /** One action at a time: a second press would print twice or write a second file. */
  async function seule(travail: () => unknown) {
    if (actionEnCours.current) return;
    actionEnCours.current = true;
    setOccupe(true);
    try {
      await travail();
    } finally {
      actionEnCours.current = false;
      setOccupe(false);
    }
  }

  async function executer(action: "impression" | "pdf", suite: Action) {
    setStatutPropre(messagePreparation(action, orientation));
    try {
      await suite();
    } finally {
      setStatutPropre("");
    }
  }

  async function partager() {
    if (proprietes.onPartager) {
      await proprietes.onPartager();
      return;
    }
    setStatutPropre("Préparation du partage PDF…");
    try {
      const base64 = await proprietes.produirePdf?.();
      if (!base64) {
        setStatutPropre("");
        await proprietes.onEnregistrerPdf();
        return;
      }
      const resultat = await partagerFichier(proprietes.nomFichierPartage ?? `${contenu.titre}.pdf`, "application/pdf", base64);
      setStatutPropre(resultat.message);
    } catch {
      setStatutPropre("Partage PDF impossible.");
    }
  }

  function zoomer(sens: 1 | -1) {
    setMode("manuel");
    setZoom((courant) => zoomPas(courant, sens));
  }

  const cadre = tailleCadre(geometrie.largeurFeuillePx, hauteur, zoom);
  const etat = ligneEtat(statutPropre, statut);
  const partage = proprietes.onPartager || proprietes.produirePdf;
  const choisir = (agir: () => void) => () => {
    setMenuOuvert(false);
    agir();
  };
  // On phones the menu takes what does not fit the one row of controls.
  const entreesMenu: EntreeMenu[] = [
    ...(etroite
      ? [
          ...orientations.map(({ valeur, libelle, choisir }) => ({ libelle, coche: orientation === valeur, agir: choisir })),
          { libelle: "Ajuster à la largeur", coche: mode === "largeur", agir: () => setMode("largeur") },
          { libelle: "Ajuster à la page entière", coche: mode === "page", agir: () => setMode("page") },
          ...(partage ? [{ libelle: "Partager", agir: () => void seule(partager) }] : []),
        ]
      : []),
    ...(proprietes.onOuvrirExterne ? [{ libelle: "Ouvrir dans lecteur externe", agir: () => void seule(() => proprietes.onOuvrirExterne?.()) }] : []),
  ];

  const menu = entreesMenu.length > 0 && (
    <div ref={ancreMenu} class="keldra-visualiseur__ancre">
      <Bouton aria-label="Autres options PDF" aria-haspopup="menu" aria-expanded={menuOuvert} disabled={occupe} onClick={() => setMenuOuvert(!menuOuvert)}>
        ⋯
      </Bouton>
      {menuOuvert && (
        <div class="keldra-visualiseur__menu" role="menu">
          {entreesMenu.map(({ libelle, coche, agir }) => (
            <button
              key={libelle}
              type="button"
              role={coche === undefined ? "menuitem" : "menuitemradio"}
              aria-checked={coche}
              class="keldra-visualiseur__entree"
              onClick={choisir(agir)}
            >
              {libelle}
            </button>
          ))}
        </div>
      )}
    </div>
  );

  return (
    <div class={`keldra-voile keldra-visualiseur-voile${etroite ? " keldra-visualiseur-voile--etroit" : ""}`} {...{ [ATTRIBUT_COUCHE]: "visionneuse" }}>
      <div
        ref={boite}
        class={`keldra-visualiseur${pleinEcran ? " keldra-visualiseur--plein" : ""}${etroite ? " keldra-visualiseur--etroit" : ""}`}
        role="dialog"
        aria-modal="true"
        aria-label={`Visualiseur PDF A4 : ${contenu.titre}`}
        tabIndex={-1}
        onKeyDown={(evenement) => garderFocus(evenement, boite.current)}
      >
        <div class="keldra-visualiseur__haut">
          <Bouton variante="discret" icone="retour" iconeSeule={etroite} aria-label="Retour à l'écran précédent" onClick={onFermer}>
            {etroite ? undefined : "Retour"}
          </Bouton>
          <h2 class="keldra-visualiseur__titre">{contenu.titre}</h2>
          <Bouton variante="discret" icone="fermer" iconeSeule={etroite} aria-label="Fermer le visualiseur documentaire" onClick={onFermer}>
            {etroite ? undefined : "Fermer"}
          </Bouton>
        </div>

        <div class="keldra-visualiseur__outils">
          {!etroite && orientations.length > 0 && (
            <div class="keldra-visualiseur__groupe" role="group" aria-label="Orientation A4">
              {orientations.map(({ valeur, libelle, choisir }) => (
                <Bouton
                  key={valeur}
                  taille="petite"
                  variante={orientation === valeur ? "primaire" : "secondaire"}
                  aria-pressed={orientation === valeur}
                  onClick={choisir}
                >
                  {libelle}
                </Bouton>
              ))}
            </div>
          )}
          <div class="keldra-visualiseur__groupe">
            <Bouton taille="petite" aria-label="Zoom arrière" onClick={() => zoomer(-1)}>
              −
            </Bouton>
            <span class="keldra-visualiseur__zoom">{pourcentageZoom(zoom)}</span>
            <Bouton taille="petite" aria-label="Zoom avant" onClick={() => zoomer(1)}>
              +
            </Bouton>
            {!etroite && (
              <>
                <Bouton taille="petite" title="Ajuster à la largeur" aria-pressed={mode === "largeur"} onClick={() => setMode("largeur")}>
                  Largeur
                </Bouton>
                <Bouton taille="petite" title="Ajuster à la page entière" aria-pressed={mode === "page"} onClick={() => setMode("page")}>
                  Page
                </Bouton>
                <Bouton taille="petite" aria-pressed={pleinEcran} onClick={() => setPleinEcran(!pleinEcran)}>
                  {pleinEcran ? "Réduire" : "Plein écran"}
                </Bouton>
              </>
            )}
          </div>
          <div class="keldra-visualiseur__groupe">
            <Bouton taille="petite" disabled={page.numero <= 1} onClick={() => setNumeroPage(page.numero - 1)}>
              Préc.
            </Bouton>
            {etroite ? (
              <span class="keldra-visualiseur__page">
                <span aria-hidden="true">
                  {page.numero} / {page.total}
                </span>
                <span class="keldra-visuellement-cache">
                  Page {page.numero} sur {page.total}
                </span>
              </span>
            ) : (
              <span class="keldra-visualiseur__page">
                Page {page.numero} sur {page.total}
              </span>
            )}
            <Bouton taille="petite" disabled={page.numero >= page.total} onClick={() => setNumeroPage(page.numero + 1)}>
              Suiv.
            </Bouton>
          </div>
          {etroite && menu}
        </div>

        <div ref={scene} class="keldra-visualiseur__scene">
          <div class="keldra-visualiseur__cadre" style={{ width: `${cadre.largeur}px`, height: `${cadre.hauteur}px` }}>
            <Feuille contenu={contenu} orientation={orientation} page={page} certificat={certificat} zoom={zoom} refFeuille={feuille} />
          </div>
        </div>

        <div class="keldra-visualiseur__bas">
          {etat && (
            <div class="keldra-visualiseur__etat">
              <LigneStatut ton="info">{etat}</LigneStatut>
            </div>
          )}
          <Bouton disabled={occupe} onClick={() => void seule(() => executer("impression", proprietes.onImprimer))}>
            Imprimer
          </Bouton>
          <Bouton variante="primaire" disabled={occupe} onClick={() => void seule(() => executer("pdf", proprietes.onEnregistrerPdf))}>
            Enregistrer PDF
          </Bouton>
          {partage && !etroite && (
            <Bouton disabled={occupe} onClick={() => void seule(partager)}>
              Partager
            </Bouton>
          )}
          {!etroite && menu}
        </div>
      </div>
    </div>
  );
}
