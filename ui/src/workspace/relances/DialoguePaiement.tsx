// The renewal and the later payment share one dialog: the renewal adds the period and the price.
import { useState } from "preact/hooks";
import { Bouton, CadreChamp, Dialogue, LigneStatut } from "../../composants";
import { aujourdhui, formatMontant, lireNombre, masquerDate, validerDate, type ValeursEnregistrement } from "../../data";
import { resteAPayer } from "./echeances";
import { dateDuJour, finDePeriode, jourDe } from "../../data/formats/jours";
import { moisDeFormule } from "../../data/catalogue/formules";
import type { Periode } from "./formules";
import { encaisser, MODES_PAIEMENT, renouveler, type Calcul, type Ecritures } from "./paiements";

export type GenrePaiement = "renouveler" | "encaisser";

interface ProprietesDialoguePaiement {
  genre: GenrePaiement;
  fiche: ValeursEnregistrement;
  /** The renewal's proposed period and price, and the months a period covers when the owner set them. */
  proposition?: Periode & { tarif: number; mois?: number };
  devise: string;
  onConfirmer: (ecritures: Ecritures) => Promise<string | null>;
  onFermer: () => void;
}

const id = (nom: string) => `keldra-relances-${nom}`;

export function DialoguePaiement({ genre, fiche, proposition, devise, onConfirmer, onFermer }: ProprietesDialoguePaiement) {
  const renouvellement = genre === "renouveler";
  const reste = resteAPayer(fiche);
  const [debut, setDebut] = useState(proposition?.debut ?? "");
  const [fin, setFin] = useState(proposition?.fin ?? "");
  // The end follows the start, for the formula's length, until the user types an end.
  const [finSaisie, setFinSaisie] = useState(false);
  const [tarif, setTarif] = useState(String(proposition?.tarif ?? ""));
  const [montant, setMontant] = useState(renouvellement ? String((proposition?.tarif ?? 0) + reste) : String(reste));
  // What is paid now follows the price (plus what was owed) until the user types an amount.
  const [montantSaisi, setMontantSaisi] = useState(false);
  const [mode, setMode] = useState(MODES_PAIEMENT[0] ?? "");
  const [erreur, setErreur] = useState("");
  const [enCours, setEnCours] = useState(false);

  function calculer(): Calcul<Ecritures> {
    const date = aujourdhui();
    if (!renouvellement) return encaisser(fiche, { montant, mode, date });
    for (const [libelle, valeur] of [["Début", debut], ["Fin", fin]] as const) {
      const valide = validerDate(valeur);
      if (!valide.ok) return { ok: false, message: `${libelle} : ${valide.message}` };
    }
    if ((validerDate(fin) as { iso: string }).iso < (validerDate(debut) as { iso: string }).iso) {
      return { ok: false, message: "La fin doit suivre le début." };
    }
    return renouveler(fiche, { debut, fin, tarif, paye: montant, mode, date });
  }

  async function confirmer() {
    if (enCours) return;
    const calcul = calculer();
    if (!calcul.ok) {
      setErreur(calcul.message);
      return;
    }
    setEnCours(true);
    setErreur("");
    const refus = await onConfirmer(calcul.valeur);
    setEnCours(false);
    if (refus) setErreur(refus);
  }

  const nom = String(fiche["nom_client"] ?? "");
  const champDate = (cle: string, libelle: string, valeur: string, changer: (v: string) => void) => (
    <CadreChamp pour={id(cle)} libelle={libelle}>
      <input
        id={id(cle)}
        class="keldra-saisie"
        type="text"
        inputMode="numeric"
        placeholder="JJ/MM/AAAA"
        value={valeur}
        onInput={(e) => changer(masquerDate((e.currentTarget as HTMLInputElement).value))}
      />
    </CadreChamp>
  );

  return (
    <Dialogue
      titre={renouvellement ? `Renouveler — ${nom}` : `Encaisser — ${nom}`}
      onEchap={onFermer}
      actions={
        <>
          <Bouton variante="discret" onClick={onFermer}>
            Annuler
          </Bouton>
          <Bouton variante="primaire" disabled={enCours} onClick={() => void confirmer()}>
            {renouvellement ? "Renouveler" : "Encaisser"}
          </Bouton>
        </>
      }
    >
      <form
        class="keldra-relances__formulaire"
        onSubmit={(e) => {
          e.preventDefault();
          void confirmer();
        }}
      >
        <p class="keldra-relances__rappel">
          {String(fiche["formule_gym"] ?? "")} · carte {String(fiche["code_abonne"] ?? "")}
          {reste > 0 && ` · ${renouvellement ? "solde précédent reporté" : "solde dû"} : ${formatMontant(reste, devise)}`}
        </p>
        {renouvellement && (
          <>
            {champDate("debut", "Début", debut, (valeur) => {
              setDebut(valeur);
              const jour = jourDe(valeur);
              if (!finSaisie && jour !== null) setFin(dateDuJour(finDePeriode(jour, proposition?.mois ?? moisDeFormule(fiche["formule_gym"]))));
            })}
            {champDate("fin", "Fin", fin, (valeur) => {
              setFin(valeur);
              setFinSaisie(true);
            })}
            <CadreChamp pour={id("tarif")} libelle={`Tarif formule (${devise})`}>
              <input
                id={id("tarif")}
                class="keldra-saisie"
                type="text"
                inputMode="numeric"
                value={tarif}
                onInput={(e) => {
                  const saisi = (e.currentTarget as HTMLInputElement).value;
                  setTarif(saisi);
                  const prix = lireNombre(saisi);
                  if (!montantSaisi && prix !== null) setMontant(String(prix + reste));
                }}
              />
            </CadreChamp>
          </>
        )}
        <CadreChamp pour={id("montant")} libelle={`${renouvellement ? "Montant payé maintenant" : "Montant encaissé"} (${devise})`}>
          <input
            id={id("montant")}
            class="keldra-saisie"
            type="text"
            inputMode="numeric"
            value={montant}
            onInput={(e) => {
              setMontant((e.currentTarget as HTMLInputElement).value);
              setMontantSaisi(true);
            }}
          />
        </CadreChamp>
        <CadreChamp pour={id("mode")} libelle="Mode de paiement">
          <select id={id("mode")} class="keldra-saisie" value={mode} onChange={(e) => setMode((e.currentTarget as HTMLSelectElement).value)}>
            {MODES_PAIEMENT.map((m) => (
              <option key={m} value={m}>
                {m}
              </option>
            ))}
          </select>
        </CadreChamp>
        <button type="submit" hidden />
      </form>
      {erreur && <LigneStatut ton="erreur">{erreur}</LigneStatut>}
    </Dialogue>
  );
}
