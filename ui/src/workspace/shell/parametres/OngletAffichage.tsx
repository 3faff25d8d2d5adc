// The "Affichage" tab: field sizes with a live preview, and the sample records.
import { useState } from "preact/hooks";
import { Bouton, CadreChamp, Carte } from "../../../composants";
import { useApplication } from "../contexte";
import { PointMaj } from "../miseAJour/PointMaj";
import { lancerExemples, messageExemples, type OperationExemples } from "../donnees/exemples";
import { ESPACEMENT_MAX, ESPACEMENT_MIN, HAUTEUR_MAX, HAUTEUR_MIN } from "../preferences/tailles";
import { SauvegardeChiffree } from "./SauvegardeChiffree";

function Curseur({ id, libelle, valeur, min, max, unite, onChange }: { id: string; libelle: string; valeur: number; min: number; max: number; unite: string; onChange: (v: number) => void }) {
  return (
    <div class="keldra-curseur">
      <label for={id} class="keldra-curseur__libelle">
        {libelle} ({valeur} {unite})
      </label>
      <div class="keldra-curseur__ligne">
        <span class="keldra-curseur__borne">{min}</span>
        <input id={id} type="range" min={min} max={max} step={1} value={valeur} onInput={(e) => onChange(Number(e.currentTarget.value))} />
        <span class="keldra-curseur__borne">{max}</span>
      </div>
    </div>
  );
}

export function OngletAffichage() {
  const application = useApplication();
  const { tailles, compacte, acces, navigation } = application;
  const unite = compacte.value ? "dp" : "px";
  const [occupe, setOccupe] = useState(false);

  async function exemples(operation: OperationExemples) {
    if (occupe) return;
    setOccupe(true);
    const contexte = { store: application.store(), compte: acces.compteCourant.value, droits: acces.droits.value };
    const resultat = await lancerExemples(contexte, operation, ["peutGererParametres"]);
    await application.donneesChangees();
    setOccupe(false);
    application.definirMessageParametres(resultat.ok ? messageExemples(operation, resultat.valeur) : resultat.message);
  }

  return (
    <Carte titre="Affichage des formulaires, sauvegardes chiffrées et mises à jour" class="keldra-affichage">
      <div class="keldra-affichage__grille">
        <div class="keldra-affichage__reglages">
          <Curseur
            id="keldra-hauteur-champ"
            libelle="Hauteur"
            valeur={tailles.value.hauteurChampPx}
            min={HAUTEUR_MIN}
            max={HAUTEUR_MAX}
            unite={unite}
            onChange={(v) => application.changerTailles({ ...tailles.value, hauteurChampPx: v })}
          />
          <Curseur
            id="keldra-ecart-libelle"
            libelle="Écart libellé"
            valeur={tailles.value.espacementLibellePx}
            min={ESPACEMENT_MIN}
            max={ESPACEMENT_MAX}
            unite={unite}
            onChange={(v) => application.changerTailles({ ...tailles.value, espacementLibellePx: v })}
          />
        </div>
        <div class="keldra-apercu">
          <p class="keldra-apercu__titre">Aperçu immédiat (mémorisé pour votre compte)</p>
          <CadreChamp pour="keldra-apercu-champ" libelle="Exemple de libellé">
            <input
              id="keldra-apercu-champ"
              class="keldra-saisie"
              type="text"
              readOnly
              value={compacte.value ? "Saisie 40 dp / 2 dp — compacte et confortable" : "Saisie confortable 16 px — hauteur et espacement appliqués"}
            />
          </CadreChamp>
        </div>
      </div>
      <div class="keldra-affichage__actions">
        <Bouton variante="secondaire" icone="rafraichir" onClick={application.retablirTailles}>
          {compacte.value ? "Rétablir (40 dp / 2 dp)" : "Rétablir les valeurs par défaut"}
        </Bouton>
        <Bouton variante="secondaire" icone="mise-a-jour" onClick={() => navigation.allerA("mises_a_jour")}>
          Mises à jour & Nouveautés
        </Bouton>
        <PointMaj />
        <SauvegardeChiffree />
        <Bouton variante="secondaire" icone="exemples" disabled={occupe} onClick={() => void exemples("charger")}>
          Générer des exemples
        </Bouton>
        <Bouton variante="danger-discret" icone="corbeille" disabled={occupe} onClick={() => void exemples("effacer")}>
          Effacer les exemples
        </Bouton>
      </div>
    </Carte>
  );
}
