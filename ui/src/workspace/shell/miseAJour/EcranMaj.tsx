// The update screen in the shell: the account acting, the store and the reminder it clears.
import { EcranMisesAJour } from "../../../safety/maj/EcranMisesAJour";
import { useApplication } from "../contexte";

export function EcranMaj() {
  const application = useApplication();
  return (
    <EcranMisesAJour
      preferences={application.preferences}
      store={application.store}
      utilisateur={application.acces.compteCourant.value?.identifiant ?? ""}
      surVerification={application.maj.apresVerification}
    />
  );
}
