// A drawer: its bar ("Retour", title, "Fermer"), sections of entries, then the session actions.
import type { ComponentChildren } from "preact";
import { useEffect, useRef } from "preact/hooks";
import { Bouton, Icone } from "../../../composants";
import { estCourante, executer, useApplication } from "../contexte";
import { ouvreMisesAJour, PointMaj } from "../miseAJour/PointMaj";
import type { SectionMenu } from "../navigation/menus";

export interface ProprietesTiroir {
  titre: string;
  sections: SectionMenu[];
  /** Title of the last section, with the theme entry and the lock. */
  titreSession: string;
  libelleVerrou: string;
  position: "haut" | "bas";
}

function EntreeTiroir({ icone, children, onClick, courante, danger }: { icone: string; children: ComponentChildren; onClick: () => void; courante?: boolean; danger?: boolean }) {
  return (
    <li>
      <button
        type="button"
        class={`keldra-tiroir__entree${courante ? " keldra-tiroir__entree--courante" : ""}${danger ? " keldra-tiroir__entree--danger" : ""}`}
        aria-current={courante ? "page" : undefined}
        onClick={onClick}
      >
        <Icone nom={icone} taille={20} />
        <span>{children}</span>
      </button>
    </li>
  );
}

export function Tiroir({ titre, sections, titreSession, libelleVerrou, position }: ProprietesTiroir) {
  const application = useApplication();
  const { navigation, theme } = application;
  const panneau = useRef<HTMLDivElement>(null);

  useEffect(() => {
    panneau.current?.querySelector<HTMLElement>(".keldra-tiroir__corps button")?.focus({ preventScroll: true });
  }, []);

  const fermer = () => navigation.fermerTiroirs();
  return (
    <>
      <div class="keldra-tiroir__voile" onClick={fermer} aria-hidden="true" />
      <div
        ref={panneau}
        class={`keldra-tiroir keldra-tiroir--${position}`}
        role="dialog"
        aria-label={titre}
        onKeyDown={(e) => {
          if (e.key === "Escape") fermer();
        }}
      >
        <div class="keldra-tiroir__barre">
          <Bouton variante="discret" taille="petite" icone="retour" onClick={fermer}>
            Retour
          </Bouton>
          <h2 class="keldra-tiroir__titre">{titre}</h2>
          <Bouton variante="discret" taille="petite" icone="fermer" onClick={fermer}>
            Fermer
          </Bouton>
        </div>
        <div class="keldra-tiroir__corps">
          {sections.map((section) => (
            <section class="keldra-tiroir__section" key={section.titre}>
              <h3 class="keldra-tiroir__section-titre">{section.titre}</h3>
              <ul class="keldra-tiroir__liste">
                {section.entrees.map((entree) => (
                  <EntreeTiroir
                    key={entree.cle}
                    icone={entree.icone}
                    courante={estCourante(application, entree.action)}
                    onClick={() => executer(application, entree.action)}
                  >
                    {entree.libelle}
                    {ouvreMisesAJour(entree.action) && <PointMaj />}
                  </EntreeTiroir>
                ))}
              </ul>
            </section>
          ))}
          <section class="keldra-tiroir__section">
            <h3 class="keldra-tiroir__section-titre">{titreSession}</h3>
            <ul class="keldra-tiroir__liste">
              <EntreeTiroir
                icone={theme.value === "clair" ? "mode-sombre" : "mode-clair"}
                onClick={() => {
                  application.basculerTheme();
                  fermer();
                }}
              >
                {theme.value === "clair" ? "Mode sombre" : "Mode clair"}
              </EntreeTiroir>
              <EntreeTiroir icone="cadenas" danger onClick={application.collaborateur ? application.deconnecterWifi : application.verrouillerManuellement}>
                {application.collaborateur ? "Déconnexion Wi-Fi" : libelleVerrou}
              </EntreeTiroir>
            </ul>
          </section>
        </div>
      </div>
    </>
  );
}
