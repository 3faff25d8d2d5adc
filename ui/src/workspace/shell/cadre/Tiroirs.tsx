// The modules drawer (under the header) and the "Plus" drawer (above the bottom bar).
import { useApplication } from "../contexte";
import { sectionsTiroirModules, sectionsTiroirPlus } from "../navigation/menus";
import { Tiroir } from "./Tiroir";

export function Tiroirs() {
  const application = useApplication();
  const contexte = { droits: application.acces.droits.value, collaborateur: application.collaborateur };
  switch (application.navigation.tiroir.value) {
    case "modules":
      return (
        <Tiroir
          titre="Modules"
          position="haut"
          sections={sectionsTiroirModules(contexte)}
          titreSession="Session & Affichage"
          libelleVerrou="Verrouiller la session"
        />
      );
    case "plus":
      return <Tiroir titre="Plus" position="bas" sections={sectionsTiroirPlus(contexte)} titreSession="Affichage & Session" libelleVerrou="Verrouiller" />;
    default:
      return null;
  }
}
