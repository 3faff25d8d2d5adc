// The day's till: totals per mode, the cancelled operations apart, the cash counted against the
// cash expected, and the closing with what changed since. Rules live in the pure files beside.

import { useEffect, useMemo, useState } from "preact/hooks";
import { ouvrirWhatsApp } from "../../bridge";
import { Badge, Bouton } from "../../composants";
import { aujourdhui, formatMontant, validerDate, type Enregistrement, type ProfilStructure, type ValeursEnregistrement } from "../../data";
import { imprimerDocument, numeroInternational, ouvrirDemandeDocument } from "../../documents";
import { SaisieDate } from "../../workspace/formulaire";
import { SaisieNombre } from "../../workspace/formulaire/SaisieNombre";
import { BarreVue } from "../../workspace/module/BarreVue";
import { MessageStatut, type Message } from "../../workspace/module/MessageStatut";
import { bilanJournee, especesAttendues } from "./bilan";
import { changementsDepuisCloture, clotureDuJour, momentLocal, nouvelleCloture, texteEcart } from "./cloture";
import { contenuCloture, demandeCloture, ecartAffiche, MENTION_MODIFIEE, messageCloture, type EtatCloture } from "./document";
import type { DonneesCloture } from "./donnees";
import { empreinteJournee } from "./empreinte";
import "./cloture.css";

export interface ProprietesVueCloture {
  operations: readonly Enregistrement[];
  donnees: DonneesCloture;
  utilisateur: string;
  devise: string;
  structure: ProfilStructure;
  onFermer: () => void;
  /** A closing was written: the module screen reads the closed days again. */
  onCloture: () => void;
}

function version(clotures: readonly ValeursEnregistrement[], id: string): number | null {
  const stockee = clotures.find((c) => c["id"] === id)?.["version_enregistrement"];
  return typeof stockee === "number" ? stockee : null;
}

export function VueCloture(p: ProprietesVueCloture) {
  const { operations, donnees, devise } = p;
  const [jour, setJour] = useState(() => aujourdhui());
  const [jourSaisi, setJourSaisi] = useState(jour);
  const [messageJour, setMessageJour] = useState<string | null>(null);
  const [clotures, setClotures] = useState<ValeursEnregistrement[] | null>(null);
  const [empreinte, setEmpreinte] = useState<string | null>(null);
  const [comptees, setComptees] = useState<number | string>("");
  const [message, setMessage] = useState<Message | null>(null);
  const [enCours, setEnCours] = useState(false);

  async function lire() {
    const lues = await donnees.lireClotures();
    if (lues.ok) setClotures(lues.valeur);
    else setMessage({ texte: lues.message, ton: "erreur" });
  }
  useEffect(() => void lire(), [donnees]);

  useEffect(() => {
    let actuel = true;
    void empreinteJournee(operations, jour).then((e) => actuel && setEmpreinte(e));
    return () => {
      actuel = false;
    };
  }, [operations, jour]);

  const bilan = useMemo(() => bilanJournee(operations, jour), [operations, jour]);
  const cloture = clotures ? clotureDuJour(clotures, jour) : null;
  const changements = cloture && empreinte !== null ? changementsDepuisCloture(cloture, bilan, empreinte, devise) : [];
  const modifiee = changements.length > 0;
  const compteesLues = typeof comptees === "number" ? comptees : null;
  const etat: EtatCloture = { bilan, cloture, changements, comptees: compteesLues };
  const ecart = ecartAffiche(etat);
  const peutCloturer = clotures !== null && (cloture === null || modifiee);

  function changerJour(saisi: string) {
    setJourSaisi(saisi);
    const lu = validerDate(saisi);
    if (lu.ok) {
      setJour(saisi);
      setComptees("");
    }
  }

  async function cloturer() {
    if (enCours || clotures === null) return;
    if (comptees !== "" && compteesLues === null) {
      setMessage({ texte: "Espèces comptées : montant illisible.", ton: "erreur" });
      return;
    }
    setEnCours(true);
    const nouvelle = nouvelleCloture(bilan, await empreinteJournee(operations, jour), compteesLues, p.utilisateur, new Date());
    const ecrit = await donnees.enregistrer(nouvelle, version(clotures, nouvelle.id));
    setEnCours(false);
    if (!ecrit.ok) {
      setMessage({ texte: ecrit.message, ton: "erreur" });
      return;
    }
    setComptees("");
    setMessage({ texte: `Journée du ${jour} clôturée.`, ton: "succes" });
    await lire();
    p.onCloture();
  }

  async function imprimer() {
    const resultat = await imprimerDocument(contenuCloture(etat, p.structure, devise));
    setMessage({ texte: resultat.message, ton: resultat.ok ? "succes" : "erreur" });
  }

  async function whatsapp() {
    const numero = numeroInternational(p.structure.whatsappStructure, p.structure.paysCode);
    const resultat = await ouvrirWhatsApp(messageCloture(etat, p.structure.nomOrganisme, devise), numero);
    setMessage({ texte: resultat.message, ton: "succes" });
  }

  return (
    <section class="keldra-cloture" aria-label="Clôture du jour">
      <BarreVue titre="Clôture du jour" fermeture="Fermer" onRetour={p.onFermer} />
      <MessageStatut message={message} onFermer={() => setMessage(null)} />
      <div class="keldra-carte keldra-cloture__carte">
        <div class="keldra-cloture__jour">
          <label for="keldra-cloture-jour">Journée</label>
          <SaisieDate
            id="keldra-cloture-jour"
            libelle="Journée"
            valeur={jourSaisi}
            obligatoire
            onChange={changerJour}
            onMessage={setMessageJour}
            invalide={messageJour !== null}
            decritPar={messageJour ? "keldra-cloture-jour-message" : undefined}
          />
          {messageJour && (
            <p id="keldra-cloture-jour-message" class="keldra-cloture__message-jour" role="alert">
              {messageJour}
            </p>
          )}
        </div>

        {cloture && (
          <p class="keldra-cloture__etat">
            Journée clôturée le {momentLocal(cloture.cloture_le)} par {cloture.cloture_par || "—"}
            {modifiee && (
              <>
                {" "}
                <Badge ton="rouge">{MENTION_MODIFIEE}</Badge>
              </>
            )}
          </p>
        )}
        {modifiee && (
          <ul class="keldra-cloture__changements" aria-label="Différences depuis la clôture">
            {changements.map((c) => (
              <li key={c}>{c}</li>
            ))}
          </ul>
        )}

        <table class="keldra-cloture__tableau">
          <thead>
            <tr>
              <th scope="col">Mode</th>
              <th scope="col">Entrées</th>
              <th scope="col">Sorties</th>
              <th scope="col">Net</th>
            </tr>
          </thead>
          <tbody>
            {bilan.modes.map((m) => (
              <tr key={m.mode}>
                <th scope="row">{m.mode}</th>
                <td>{formatMontant(m.entrees, devise)}</td>
                <td>{formatMontant(m.sorties, devise)}</td>
                <td>{formatMontant(m.net, devise)}</td>
              </tr>
            ))}
          </tbody>
          <tfoot>
            <tr>
              <th scope="row">Total</th>
              <td>{formatMontant(bilan.entrees, devise)}</td>
              <td>{formatMontant(bilan.sorties, devise)}</td>
              <td>{formatMontant(bilan.net, devise)}</td>
            </tr>
          </tfoot>
        </table>
        <p class="keldra-cloture__tickets">Tickets : {bilan.tickets}</p>

        {bilan.annulees.length > 0 && (
          <div class="keldra-cloture__annulees">
            <p>Opérations annulées (hors totaux)</p>
            <ul>
              {bilan.annulees.map((o) => (
                <li key={String(o["id"])}>
                  {String(o["numero_ticket"] ?? "—")} · {String(o["client_ou_tiers"] ?? "")} · {formatMontant(o["montant_mvt"], devise)}
                </li>
              ))}
            </ul>
          </div>
        )}

        <div class="keldra-cloture__especes">
          <p>Espèces attendues : {formatMontant(especesAttendues(bilan), devise)}</p>
          {peutCloturer ? (
            <div class="keldra-cloture__comptees">
              <label for="keldra-cloture-comptees">Espèces comptées</label>
              <SaisieNombre id="keldra-cloture-comptees" valeur={comptees} onChange={setComptees} placeholder="0" obligatoire={false} devise={devise} />
            </div>
          ) : (
            cloture?.especes_comptees != null && <p>Espèces comptées : {formatMontant(cloture.especes_comptees, devise)}</p>
          )}
          {ecart !== null && <p class="keldra-cloture__ecart">{texteEcart(ecart, devise)}</p>}
        </div>

        <div class="keldra-cloture__actions">
          {peutCloturer && (
            <Bouton variante="primaire" disabled={enCours} onClick={() => void cloturer()}>
              {cloture ? "Clôturer à nouveau" : "Clôturer la journée"}
            </Bouton>
          )}
          <Bouton variante="secondaire" onClick={() => ouvrirDemandeDocument(demandeCloture(etat, p.structure, devise))}>
            Aperçu A4
          </Bouton>
          <Bouton variante="secondaire" onClick={() => void imprimer()}>
            Imprimer
          </Bouton>
          <Bouton variante="secondaire" onClick={() => void whatsapp()}>
            Envoyer par WhatsApp
          </Bouton>
        </div>
      </div>
    </section>
  );
}
