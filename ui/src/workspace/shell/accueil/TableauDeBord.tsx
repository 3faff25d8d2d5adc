// The dashboard: who works on which structure, the record counts and the way into each module.
import { useEffect, useRef, useState } from "preact/hooks";
import { libelleRole } from "../../../access";
import { Badge, Bouton, Icone, LigneStatut } from "../../../composants";
import { CATALOGUE, paysParCode } from "../../../data";
import { useApplication } from "../contexte";
import { totalComptes } from "../donnees/comptage";
import { lancerExemples } from "../donnees/exemples";
import { IndicateurPassages } from "../../pointage/IndicateurPassages";
import { CarteRelances } from "../../relances/CarteRelances";
import { RecettesDuJour } from "../../../desk/cloture/RecettesDuJour";
import { CarteBienvenue } from "../miseAJour/CarteBienvenue";
import { DerniereSauvegarde } from "./DerniereSauvegarde";
import { NOM_ACCUEIL } from "../navigation/ecrans";
import { nombreEntier } from "./nombres";
import { lireTablesSynthese } from "./tablesSynthese";

export function TableauDeBord() {
  const application = useApplication();
  const { structure, comptes, acces, gabarit, navigation } = application;
  const compte = acces.compteCourant.value;
  const profil = structure.value;
  const pays = paysParCode(profil.paysCode);
  const telephone = gabarit.value === "telephone";
  const parModule = comptes.value;
  const total = parModule ? totalComptes(parModule) : undefined;
  const [chargement, setChargement] = useState(false);
  const [erreur, setErreur] = useState("");

  const proposerExemples = total === 0 && !application.collaborateur && acces.droits.value.peutEcrire;

  async function chargerExemples() {
    if (chargement) return;
    setChargement(true);
    setErreur("");
    const resultat = await lancerExemples({ store: application.store(), compte: acces.compteCourant.value, droits: acces.droits.value }, "charger");
    if (!resultat.ok) setErreur(resultat.message);
    await application.donneesChangees();
    setChargement(false);
  }

  const affiche = useRef(true);
  useEffect(() => () => void (affiche.current = false), []);

  // The documents load with the report, not with the dashboard. A report that comes back after
  // the dashboard left (a lock, another screen) is not shown over what replaced it.
  async function ouvrirSynthese() {
    setErreur("");
    const tables = application.collaborateur ? { ok: true as const, valeur: application.client.tables.value } : await lireTablesSynthese(application.store());
    if (!tables.ok) {
      setErreur(tables.message);
      return;
    }
    try {
      const { demandeSynthese, ouvrirDemandeDocument } = await import("../../../documents");
      if (!affiche.current) return;
      ouvrirDemandeDocument(demandeSynthese({ tables: tables.valeur, structure: structure.value, estCollaborateur: application.collaborateur }));
    } catch (e) {
      setErreur(`Rapport indisponible : ${e instanceof Error ? e.message : String(e)}`);
    }
  }

  const nomComplet = compte?.nom_complet ?? "";
  const role = libelleRole(compte?.role);

  return (
    <section class="keldra-ecran keldra-accueil">
      {!application.collaborateur && <CarteBienvenue />}
      <header class="keldra-accueil__tete">
        <h1 class="keldra-ecran__titre">
          {NOM_ACCUEIL} — {profil.nomOrganisme}
        </h1>
        {telephone ? (
          <div class="keldra-puces">
            <span class="keldra-puce">
              {pays.nom} · {profil.devise}
            </span>
            <span class="keldra-puce">
              {nomComplet} ({role})
            </span>
          </div>
        ) : (
          <p class="keldra-accueil__session">
            {pays.nom} · {profil.devise} · Session : <strong>{nomComplet}</strong> ({role})
          </p>
        )}
      </header>
      <DerniereSauvegarde />

      <div class="keldra-accueil__actions">
        {proposerExemples && (
          <Bouton variante="primaire" icone="exemples" disabled={chargement} onClick={() => void chargerExemples()}>
            Charger des exemples (5 modules)
          </Bouton>
        )}
        <Bouton variante="secondaire" icone="graphique" onClick={() => void ouvrirSynthese()}>
          Rapport PDF / Imprimer la synthèse
        </Bouton>
        <Bouton variante="secondaire" icone="aide" onClick={() => navigation.allerA("aide")}>
          Guide interactif
        </Bouton>
      </div>
      {erreur && <LigneStatut ton="erreur">{erreur}</LigneStatut>}

      <div class="keldra-indicateurs">
        <div class="keldra-indicateur">
          <span class="keldra-indicateur__icone">
            <Icone nom="graphique" taille={20} />
          </span>
          <p class="keldra-indicateur__libelle">Total enregistrements</p>
          <p class="keldra-indicateur__valeur" aria-live="polite">
            {total === undefined ? "…" : nombreEntier(total)}
          </p>
        </div>
        <div class="keldra-indicateur">
          <span class="keldra-indicateur__icone">
            <Icone nom="modules" taille={20} />
          </span>
          <p class="keldra-indicateur__libelle">Modules intégrés</p>
          <p class="keldra-indicateur__valeur">{CATALOGUE.length}</p>
        </div>
        <IndicateurPassages />
        {application.collaborateur && (
          <div class="keldra-indicateur">
            <span class="keldra-indicateur__icone">
              <Icone nom="equipe" taille={20} />
            </span>
            <p class="keldra-indicateur__libelle">Mode collaborateur</p>
            <p class="keldra-indicateur__valeur">{application.client.enLigne.value ? "Wi-Fi synchronisé" : "Hors ligne"}</p>
          </div>
        )}
      </div>

      <CarteRelances />
      <RecettesDuJour />

      <h2 class="keldra-accueil__sous-titre">Accès rapide aux cinq modules</h2>
      <ul class="keldra-modules">
        {CATALOGUE.map((module) => (
          <li key={module.id}>
            <button type="button" class="keldra-module" onClick={() => navigation.ouvrirModule(module.id)}>
              <span class="keldra-module__icone">
                <Icone nom={module.icone} taille={24} />
              </span>
              <span class="keldra-module__nom">{telephone ? module.nomCourt : module.nom}</span>
              <Badge ton="gris" titre={`${parModule?.[module.id] ?? 0} enregistrement(s)`}>
                {parModule ? nombreEntier(parModule[module.id] ?? 0) : "…"}
              </Badge>
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
