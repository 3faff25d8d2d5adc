// The workspace header: navigation buttons on the left, theme, settings and lock on the right.
import { Bouton } from "../../../composants";
import { IDENTITE } from "../../../identite";
import { demanderRetour, useApplication } from "../contexte";
import { TitreApplication } from "./TitreApplication";

export function EnTete() {
  const application = useApplication();
  const { navigation, acces, gabarit, theme, collaborateur } = application;
  const g = gabarit.value;
  const identifiant = acces.compteCourant.value?.identifiant ?? "";
  const modulesOuvert = navigation.tiroir.value === "modules";
  // On the module screen the title follows its view (list, record, form), as the screen reports it.
  const titre = navigation.ecran.value === "module" && navigation.titreVue.value ? navigation.titreVue.value : IDENTITE.nom;

  return (
    <header class="keldra-entete">
      <div class="keldra-entete__gauche">
        {g === "tablette" && navigation.ecran.value !== "accueil" && (
          <Bouton variante="discret" iconeSeule icone="retour" aria-label="Retour" title="Retour" onClick={demanderRetour} />
        )}
        {g !== "large" && (
          <Bouton
            variante="discret"
            iconeSeule={g === "telephone"}
            icone="menu"
            aria-label="Menu principal"
            aria-expanded={modulesOuvert}
            title="Menu principal"
            onClick={() => navigation.basculerTiroir("modules")}
          >
            {g === "tablette" ? "Modules" : undefined}
          </Bouton>
        )}
        {g === "large" && (
          <Bouton variante="discret" icone="panneau" onClick={navigation.basculerBarre} aria-pressed={!navigation.barreRepliee.value}>
            {navigation.barreRepliee.value ? "Afficher menu" : "Masquer menu"}
          </Bouton>
        )}
        <TitreApplication compacte={application.compacte.value} editeur={g === "large"} titre={titre} />
      </div>
      <div class="keldra-entete__droite">
        {g !== "telephone" && (
          <Bouton
            variante="discret"
            iconeSeule
            icone={theme.value === "clair" ? "mode-sombre" : "mode-clair"}
            aria-label="Changer de thème"
            title="Changer de thème"
            onClick={application.basculerTheme}
          />
        )}
        {g !== "telephone" && acces.droits.value.peutGererParametres && !collaborateur && (
          <Bouton variante="discret" iconeSeule icone="parametres" aria-label="Paramètres" title="Paramètres" onClick={() => navigation.allerA("parametres")} />
        )}
        {collaborateur ? (
          <Bouton
            variante="discret"
            iconeSeule
            icone="cadenas"
            aria-label="Déconnecter la session Wi-Fi"
            title={`Déconnexion (${identifiant})`}
            onClick={application.deconnecterWifi}
          />
        ) : (
          <Bouton
            variante="discret"
            iconeSeule
            icone="cadenas"
            aria-label="Verrouiller la session"
            title={`Verrouiller (${identifiant})`}
            onClick={application.verrouillerManuellement}
          />
        )}
      </div>
    </header>
  );
}
