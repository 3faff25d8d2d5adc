// The header of the faces before the workspace: only the marks and the application's name.
import { useApplication } from "../contexte";
import { TitreApplication } from "./TitreApplication";

export function EnTeteSimple() {
  const application = useApplication();
  return (
    <header class="keldra-entete keldra-entete--simple">
      <TitreApplication compacte={application.compacte.value} editeur={application.gabarit.value === "large"} />
    </header>
  );
}
