// The sync packet card of the settings screen, for the owner on the main device: export and
// import of packets, the question a packet from another organisation raises, and the conflict
// dialog that an import opens.
import { useEffect, useRef, useState } from "preact/hooks";
import { Bouton, Carte, EVENEMENTS_RETOUR } from "../../../composants";
import { DialogueConflit, fileConflits, resoudreConflit, type ChoixConflit, type Conflit } from "../../../safety/conflits";
import { exporterPaquetSync, importerPaquetSync, MESSAGE_PAQUET_INVALIDE, messageImport, TYPE_MIME_PAQUET } from "../../../safety/sync";
import { useApplication } from "../contexte";
import { DialogueAutreStructure } from "./DialogueAutreStructure";

interface Question {
  texte: string;
  repondre: (importer: boolean) => void;
}

export function CarteSynchronisation() {
  const application = useApplication();
  const { acces } = application;
  const [occupe, setOccupe] = useState(false);
  const [question, setQuestion] = useState<Question | null>(null);
  // The back listener is set once: it reads the open question here rather than from a stale render.
  const questionOuverte = useRef<Question | null>(null);
  const choixFichier = useRef<HTMLInputElement>(null);

  function poser(nouvelle: Question | null) {
    questionOuverte.current = nouvelle;
    setQuestion(nouvelle);
  }

  function repondre(importer: boolean) {
    const ouverte = questionOuverte.current;
    poser(null);
    ouverte?.repondre(importer);
  }

  // The shell's back action answers "Annuler" to an open question, and while conflicts wait, puts
  // them all off instead of leaving.
  useEffect(() => {
    const reporter = (evenement: Event) => {
      if (questionOuverte.current) {
        evenement.preventDefault();
        repondre(false);
        return;
      }
      if (fileConflits.conflits.value.length === 0) return;
      evenement.preventDefault();
      fileConflits.vider();
    };
    window.addEventListener(EVENEMENTS_RETOUR.module, reporter);
    return () => window.removeEventListener(EVENEMENTS_RETOUR.module, reporter);
  }, []);

  if (!acces.droits.value.peutGererEquipe || application.collaborateur) return null;

  const contexte = () => ({ store: application.store(), compte: acces.compteCourant.value, droits: acces.droits.value });

  async function exporter() {
    if (occupe) return;
    setOccupe(true);
    const resultat = await exporterPaquetSync(contexte());
    setOccupe(false);
    application.definirMessageParametres(resultat.ok ? resultat.valeur : resultat.message);
  }

  async function importer(champ: HTMLInputElement) {
    const fichier = champ.files?.[0];
    // The same file may be chosen again right after.
    champ.value = "";
    if (!fichier || occupe) return;
    setOccupe(true);
    const texte = await fichier.text().catch(() => undefined);
    const confirmer = (enonce: string) => new Promise<boolean>((reponse) => poser({ texte: enonce, repondre: reponse }));
    const resultat =
      texte === undefined ? { ok: false as const, message: MESSAGE_PAQUET_INVALIDE } : await importerPaquetSync(contexte(), texte, confirmer);
    await application.donneesChangees();
    setOccupe(false);
    if (resultat.ok) fileConflits.ajouter(resultat.valeur.conflits);
    application.definirMessageParametres(resultat.ok ? messageImport(resultat.valeur) : resultat.message);
  }

  async function resoudre(conflit: Conflit, choix: ChoixConflit): Promise<boolean> {
    const resultat = await resoudreConflit(contexte(), conflit, choix);
    if (resultat.ok) await application.donneesChangees();
    application.definirMessageParametres(resultat.ok ? resultat.valeur : resultat.message);
    return resultat.ok;
  }

  return (
    <Carte titre="Synchronisation entre appareils" sousTitre="Paquets de fiches et de suppressions à transporter vers un autre appareil.">
      <div class="keldra-parametres__actions">
        <Bouton variante="secondaire" icone="rafraichir" disabled={occupe} onClick={() => void exporter()}>
          Exporter paquet sync (.json)
        </Bouton>
        <Bouton variante="secondaire" icone="rafraichir" disabled={occupe} onClick={() => choixFichier.current?.click()}>
          Importer paquet sync (.json)
        </Bouton>
        <input
          ref={choixFichier}
          type="file"
          accept={TYPE_MIME_PAQUET}
          hidden
          aria-hidden="true"
          tabIndex={-1}
          onChange={(e) => void importer(e.currentTarget)}
        />
      </div>
      {question && <DialogueAutreStructure question={question.texte} onRepondre={repondre} />}
      <DialogueConflit file={fileConflits} resoudre={resoudre} />
    </Carte>
  );
}
