// "Évolution du poids" in a programme record: the member's weigh-ins as a chart sized to the
// room it has, the first and last weights and the change between them.

import { useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import { disposerCourbe, svgCourbe } from "../../composants/graphique";
import type { ValeursEnregistrement } from "../../data";
import { TITRE_EVOLUTION } from "./document";
import { directionObjectif, peseesAdherent, texteEvolution, texteExtremes, versObjectif } from "./pesees";
import "./progression.css";

const LARGEUR_DEFAUT = 640;

export function EvolutionPoids({ fiche, fiches }: { fiche: ValeursEnregistrement; fiches: readonly ValeursEnregistrement[] }) {
  const cadre = useRef<HTMLDivElement>(null);
  const [largeur, setLargeur] = useState(LARGEUR_DEFAUT);
  useLayoutEffect(() => {
    const element = cadre.current;
    if (!element) return;
    const mesurer = () => setLargeur(Math.max(260, Math.min(760, Math.floor(element.clientWidth) || LARGEUR_DEFAUT)));
    mesurer();
    if (typeof ResizeObserver === "undefined") return;
    const observateur = new ResizeObserver(mesurer);
    observateur.observe(element);
    return () => observateur.disconnect();
  }, []);

  const pesees = useMemo(() => peseesAdherent(fiche, fiches), [fiche, fiches]);
  const direction = directionObjectif(fiche["objectif_client"]);
  const disposition = disposerCourbe(pesees, largeur, largeur < 480 ? 210 : 250, "kg");
  const evolution = texteEvolution(pesees);
  const favorable = versObjectif(pesees, direction);
  return (
    <section class="keldra-evolution" aria-label={TITRE_EVOLUTION}>
      <h3 class="keldra-evolution__titre">{TITRE_EVOLUTION}</h3>
      <div class="keldra-evolution__courbe" ref={cadre}>
        {disposition ? (
          <div dangerouslySetInnerHTML={{ __html: svgCourbe(disposition, { titre: TITRE_EVOLUTION, ...(direction ? { objectif: direction } : {}) }) }} />
        ) : (
          <p>Aucune pesée lisible pour cet adhérent.</p>
        )}
      </div>
      {pesees.length > 0 && (
        <p class="keldra-evolution__resume">
          {texteExtremes(pesees)}
          {evolution && (
            <>
              {" · "}
              <strong class={favorable === undefined ? "" : favorable ? "keldra-evolution--favorable" : "keldra-evolution--contraire"}>{evolution}</strong>
            </>
          )}
        </p>
      )}
    </section>
  );
}
