// The settings' "Exporter sauvegarde AES-256-GCM" and "Restaurer sauvegarde" buttons with their
// dialog. The passphrase lives only in this component's state and is dropped when it closes.
import { useRef, useState } from "preact/hooks";
import { enregistrerFichier, octetsEnBase64 } from "../../../bridge";
import { Bouton } from "../../../composants";
import { profilSurDefauts } from "../../../data";
import {
  MESSAGE_ECHEC_SAUVEGARDE,
  MESSAGE_PHRASE_COURTE,
  MESSAGE_SAUVEGARDE_INVALIDE,
  PREFIXE_SAUVEGARDE_CREEE,
  TYPE_SAUVEGARDE,
  appliquerSauvegarde,
  avertissementRestauration,
  dateARevoir,
  instantDansNom,
  messageRestauration,
  phraseAcceptable,
  preparerSauvegarde,
  type SauvegardeOuverte,
} from "../../../safety/sauvegarde";
import { instantDansNomAuto, ouvrirSauvegardeQuelconque } from "../../../safety/sauvegarde-auto";
import { useApplication } from "../contexte";
import { DialogueSauvegarde, type ModeSauvegarde } from "./DialogueSauvegarde";
import { autoriserSauvegarde } from "./droitsSauvegarde";
import "./sauvegarde.css";

interface EtatDialogue {
  mode: ModeSauvegarde;
  /** The chosen file's bytes, in restore mode. */
  fichier?: Uint8Array;
  /** Restore mode: the backup's date as its file name gives it, before any passphrase. */
  annoncee?: Date;
  /** Restore mode: decrypted, waiting for the user to confirm the date it turned out to carry. */
  ouverte?: SauvegardeOuverte;
}

export function SauvegardeChiffree() {
  const application = useApplication();
  const { acces } = application;
  const choixFichier = useRef<HTMLInputElement>(null);
  const [dialogue, setDialogue] = useState<EtatDialogue | null>(null);
  const [phrase, setPhrase] = useState("");
  const [erreur, setErreur] = useState("");
  const [occupe, setOccupe] = useState(false);

  function ouvrir(etat: EtatDialogue) {
    setPhrase("");
    setErreur("");
    setDialogue(etat);
  }

  function fermer() {
    setDialogue(null);
    setPhrase("");
    setErreur("");
  }

  async function choisir(champ: HTMLInputElement) {
    const fichier = champ.files?.[0];
    // The same file may be chosen again right after.
    champ.value = "";
    if (!fichier) return;
    const octets = await fichier.arrayBuffer().then(
      (tampon) => new Uint8Array(tampon),
      () => new Uint8Array(0),
    );
    const annoncee = instantDansNom(fichier.name) ?? instantDansNomAuto(fichier.name);
    ouvrir(annoncee ? { mode: "restauration", fichier: octets, annoncee } : { mode: "restauration", fichier: octets });
  }

  async function exporter(): Promise<string> {
    const autorise = autoriserSauvegarde({ store: application.store(), compte: acces.compteCourant.value, droits: acces.droits.value, collaborateur: application.collaborateur });
    if (!autorise.ok) return autorise.message;
    const prepare = await preparerSauvegarde(autorise.valeur.store, phrase);
    if (!prepare.ok) return prepare.message;
    const enregistre = await enregistrerFichier(prepare.valeur.nomFichier, TYPE_SAUVEGARDE, octetsEnBase64(prepare.valeur.octets), false);
    fermer();
    application.definirMessageParametres(enregistre.ok ? PREFIXE_SAUVEGARDE_CREEE + enregistre.message : enregistre.message);
    return "";
  }

  async function restaurer(etat: EtatDialogue): Promise<string> {
    const autorise = autoriserSauvegarde({ store: application.store(), compte: acces.compteCourant.value, droits: acces.droits.value, collaborateur: application.collaborateur });
    if (!autorise.ok) return autorise.message;
    const { store, utilisateur } = autorise.valeur;
    let ouverte = etat.ouverte;
    if (!ouverte) {
      const lue = await ouvrirSauvegardeQuelconque(etat.fichier ?? new Uint8Array(0), phrase);
      if (!lue.ok) return lue.message;
      ouverte = lue.valeur;
      // Nothing is replaced before the user has read the date the backup really carries.
      if (dateARevoir(etat.annoncee, ouverte)) {
        setDialogue({ ...etat, ouverte });
        return "";
      }
    }
    const restaure = await appliquerSauvegarde(store, ouverte, utilisateur);
    if (!restaure.ok) return restaure.message;
    if (restaure.valeur.structure) application.definirStructure(profilSurDefauts(restaure.valeur.structure));
    await application.donneesChangees();
    fermer();
    application.definirMessageParametres(messageRestauration(restaure.valeur.tables, restaure.valeur.lignes));
    return "";
  }

  async function confirmer() {
    if (!dialogue || occupe) return;
    if (!phraseAcceptable(phrase)) {
      setErreur(MESSAGE_PHRASE_COURTE);
      return;
    }
    setOccupe(true);
    setErreur("");
    const message = await (dialogue.mode === "export" ? exporter() : restaurer(dialogue)).catch(() =>
      dialogue.mode === "export" ? MESSAGE_ECHEC_SAUVEGARDE : MESSAGE_SAUVEGARDE_INVALIDE,
    );
    setOccupe(false);
    if (message) setErreur(message);
  }

  return (
    <>
      <Bouton variante="secondaire" icone="cadenas" onClick={() => ouvrir({ mode: "export" })}>
        Exporter sauvegarde AES-256-GCM
      </Bouton>
      <Bouton variante="secondaire" icone="deverrouiller" onClick={() => choixFichier.current?.click()}>
        Restaurer sauvegarde
      </Bouton>
      <input
        ref={choixFichier}
        class="keldra-sauvegarde__fichier"
        type="file"
        accept="application/json,.json"
        tabIndex={-1}
        aria-hidden="true"
        onChange={(evenement) => void choisir(evenement.currentTarget)}
      />
      {dialogue && (
        <DialogueSauvegarde
          mode={dialogue.mode}
          avertissement={dialogue.mode === "restauration" ? avertissementRestauration(dialogue.ouverte?.instant ?? dialogue.annoncee) : undefined}
          dateAConfirmer={dialogue.ouverte !== undefined}
          phrase={phrase}
          erreur={erreur}
          occupe={occupe}
          onPhrase={(valeur) => {
            setPhrase(valeur);
            setErreur("");
            // Another passphrase is checked again before anything is replaced.
            if (dialogue.ouverte) setDialogue({ ...dialogue, ouverte: undefined });
          }}
          onConfirmer={() => void confirmer()}
          onAnnuler={fermer}
        />
      )}
    </>
  );
}
