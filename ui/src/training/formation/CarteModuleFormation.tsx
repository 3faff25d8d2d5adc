// One module's card on the training screen: practice count, best mark, badge and actions.
import { Badge, Bouton, Carte } from "../../composants";
import type { DefinitionModule } from "../../data";
import { badgeModule, estReussi, type SuiviModule } from "../resultats";

export interface ProprietesCarteModuleFormation {
  module: DefinitionModule;
  suivi?: SuiviModule;
  pratique: number;
  onPratiquer: () => void;
  onEvaluer: () => void;
  onSujet: () => void;
  onCorrige: () => void;
  onCertificat: () => void;
}

export function CarteModuleFormation(p: ProprietesCarteModuleFormation) {
  const badge = badgeModule(p.suivi);
  const reussi = estReussi(p.suivi);
  return (
    <Carte titre={p.module.nom} niveau={3} actions={<Badge ton={badge.ton}>{badge.texte}</Badge>} class="keldra-formation__carte">
      <p>
        {`Exercice guidé sur « ${p.module.objetCentral} » · Fiches d'entraînement créées : `}
        <strong>{p.pratique}</strong>
        {" · Note : "}
        <strong>{p.suivi?.note !== undefined ? `${p.suivi.note}/20` : "À évaluer"}</strong>
      </p>
      <div class="keldra-formation__boutons">
        <Bouton variante="primaire" icone="formation" onClick={p.onPratiquer}>
          S'entraîner en mode formation
        </Bouton>
        <Bouton onClick={p.onEvaluer}>Passer l'évaluation (/20)</Bouton>
        <Bouton onClick={p.onSujet}>Sujet PDF</Bouton>
        {reussi && <Bouton onClick={p.onCorrige}>Corrigé PDF</Bouton>}
        {reussi && (
          <Bouton icone="diplome" onClick={p.onCertificat}>
            Certificat officiel
          </Bouton>
        )}
      </div>
    </Carte>
  );
}
