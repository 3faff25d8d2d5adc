// The team screen of the main device: the Wi-Fi sharing panel, collaborator creation and their
// invitations, the code check, the accounts, and the sync packets.
import { useEffect, useState } from "preact/hooks";
import { ouvrirWhatsApp, type ObjetJson } from "../../../bridge";
import type { Partage } from "../../../collab/partage";
import { BoiteMessage, copierTexte } from "../../../composants";
import { paysParCode } from "../../../data";
import { imprimerDocument, numeroInternational, ouvrirDemandeDocument } from "../../../documents";
import { IDENTITE } from "../../../identite";
import { useApplication } from "../../../workspace/shell/contexte";
import { CarteSynchronisation } from "../../../workspace/shell/parametres/CarteSynchronisation";
import type { Compte } from "../../comptes/compte";
import { messageInvitation } from "../message";
import { MESSAGE_INVITATION_COPIEE, MESSAGE_LIEN_COPIE } from "../messages";
import { CarteCreation, type ChampsFormulaire } from "./CarteCreation";
import { contenuEquipe, demandeEquipe, type SourceEquipe } from "./documentEquipe";
import { InvitationAffichee } from "./InvitationAffichee";
import {
  autoriserEquipe,
  basculerCompte,
  creerCollaborateur,
  inviterCompte,
  validerCodeSaisi,
  type ContexteEquipe,
  type Issue,
} from "./operationsEquipe";
import { PanneauPartage } from "./PanneauPartage";
import { TableauComptes } from "./TableauComptes";
import { VerificationCode } from "./VerificationCode";
import "./equipe.css";

const NOM_WIFI_DEFAUT = "Wi-Fi Équipe";

export function EcranEquipe({ partage }: { partage: Partage }) {
  const application = useApplication();
  const { acces } = application;
  const [champs, setChamps] = useState<ChampsFormulaire>(() => ({
    nomComplet: "",
    identifiant: "",
    pin: "",
    motDePasse: "",
    telephone: `${paysParCode(application.structure.value.paysCode)?.indicatif ?? "+242"} `,
    role: "operateur",
    nomWifi: NOM_WIFI_DEFAUT,
  }));
  const [code, setCode] = useState("");
  const [occupe, setOccupe] = useState(false);

  useEffect(() => {
    void acces.rechargerComptes();
  }, []);

  if (!acces.droits.value.peutGererEquipe || application.collaborateur) return null;

  const contexte = (): ContexteEquipe => ({
    store: application.store(),
    compte: acces.compteCourant.value,
    droits: acces.droits.value,
    comptes: acces.comptes.value,
    partage,
    rechargerComptes: () => acces.rechargerComptes(),
  });

  async function executer(operation: (contexte: ContexteEquipe) => Promise<Issue>): Promise<Issue> {
    setOccupe(true);
    try {
      const issue = await operation(contexte());
      partage.definirMessage(issue.message);
      return issue;
    } finally {
      setOccupe(false);
    }
  }

  /** Runs an action of the panel only while this account may still manage the team. */
  function siAutorise(action: () => unknown): void {
    const autorise = autoriserEquipe(contexte());
    if (autorise.ok) void action();
    else partage.definirMessage(autorise.message);
  }

  async function creer() {
    const issue = await executer((c) => creerCollaborateur(c, champs));
    if (issue.ok) setChamps((actuels) => ({ ...actuels, nomComplet: "", identifiant: "", pin: "", motDePasse: "" }));
  }

  async function valider() {
    const issue = await executer((c) => validerCodeSaisi(c, code));
    if (issue.ok) setCode("");
  }

  const source = (): SourceEquipe => ({
    comptes: acces.comptes.value,
    urlServeur: partage.baseAdresse(),
    structure: application.structure.value,
  });

  const invitation = partage.invitationAffichee.value;
  const texteInvitation =
    invitation &&
    messageInvitation({
      nomApplication: IDENTITE.nom,
      invitation,
      nomWifi: champs.nomWifi,
      nomProprietaire: acces.compteCourant.value?.nom_complet ?? "",
    });

  return (
    <section class="keldra-ecran keldra-equipe">
      <PanneauPartage
        partage={partage}
        occupe={occupe}
        onBasculer={() => siAutorise(() => partage.basculer())}
        onDeconnecterAppareil={(session: ObjetJson) => siAutorise(() => partage.deconnecterAppareil(session))}
        onApercu={() => siAutorise(() => ouvrirDemandeDocument(demandeEquipe(source())))}
        onImprimer={() => siAutorise(() => partage.definirMessage(imprimerDocument(contenuEquipe(source(), "portrait")).message))}
      />
      <CarteCreation champs={champs} occupe={occupe} onChange={setChamps} onCreer={() => void creer()} />
      {invitation && texteInvitation && (
        <InvitationAffichee
          invitation={invitation}
          message={texteInvitation}
          onCopierLien={() => void copierTexte(invitation.lien_local).then((ok) => ok && partage.definirMessage(MESSAGE_LIEN_COPIE))}
          onCopierMessage={() => void copierTexte(texteInvitation).then((ok) => ok && partage.definirMessage(MESSAGE_INVITATION_COPIEE))}
          onWhatsApp={() =>
            void ouvrirWhatsApp(texteInvitation, numeroInternational(invitation.telephone_whatsapp, application.structure.value.paysCode)).then((r) =>
              partage.definirMessage(r.message),
            )
          }
        />
      )}
      <VerificationCode code={code} occupe={occupe} onChange={setCode} onValider={() => void valider()} />
      <TableauComptes
        comptes={acces.comptes.value}
        occupe={occupe}
        onInviter={(compte: Compte) => void executer((c) => inviterCompte(c, compte))}
        onBasculer={(compte: Compte) => void executer((c) => basculerCompte(c, compte))}
      />
      <CarteSynchronisation />
      <BoiteMessage message={application.messageParametres.value} onFermer={() => application.definirMessageParametres("")} />
    </section>
  );
}
