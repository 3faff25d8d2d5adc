// The save shared by the identity and visuals tabs: rights read at the moment of saving, the
// stored profile handed to the shell, the outcome shown in the settings message box.
import { useState } from "preact/hooks";
import type { ProfilStructure } from "../../../data";
import { useApplication } from "../contexte";
import { enregistrerStructure } from "./structure";

export function useEnregistrerStructure(): { occupe: boolean; enregistrer: (profil: ProfilStructure, message: string) => Promise<boolean> } {
  const application = useApplication();
  const [occupe, setOccupe] = useState(false);

  async function enregistrer(profil: ProfilStructure, message: string): Promise<boolean> {
    setOccupe(true);
    const { acces } = application;
    const resultat = await enregistrerStructure({ store: application.store(), compte: acces.compteCourant.value, droits: acces.droits.value }, profil);
    setOccupe(false);
    if (resultat.ok) application.definirStructure(resultat.valeur);
    application.definirMessageParametres(resultat.ok ? message : resultat.message);
    return resultat.ok;
  }

  return { occupe, enregistrer };
}
