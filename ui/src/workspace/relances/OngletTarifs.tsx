// The "Tarifs" tab: the price and length of each formula, which renewals propose. Before the owner
// saves them, the usual lengths and the prices last charged are shown for the owner to confirm.
import { useEffect, useState } from "preact/hooks";
import { Bouton, Carte, LigneStatut } from "../../composants";
import { lireNombre } from "../../data";
import { CLE_TARIFS_FORMULES, FORMULES, lireTarifs, MOIS_MAX, tarifsProposes, type TarifFormule } from "../../data/catalogue/formules";
import { useApplication } from "../shell/contexte";
import { derniersTarifs } from "./formules";
import { TABLE_ABONNEMENTS } from "./paiements";
import "./carte.css";

type Saisie = Record<string, { prix: string; mois: string }>;

const enSaisie = (tarifs: Readonly<Record<string, TarifFormule>>): Saisie =>
  Object.fromEntries(FORMULES.map((f) => [f, { prix: tarifs[f]?.prix === null || tarifs[f] === undefined ? "" : String(tarifs[f].prix), mois: String(tarifs[f]?.mois ?? "") }]));

function lireSaisie(saisie: Saisie): { ok: true; valeur: Record<string, TarifFormule> } | { ok: false; message: string } {
  const tarifs: Record<string, TarifFormule> = {};
  for (const formule of FORMULES) {
    const { prix, mois } = saisie[formule] ?? { prix: "", mois: "" };
    const vide = prix.trim() === "";
    const prixLu = vide ? null : lireNombre(prix);
    if (!vide && (prixLu === null || !Number.isInteger(prixLu) || prixLu < 0)) return { ok: false, message: `${formule} : le prix doit être un montant entier.` };
    const moisLu = Number(mois);
    if (!Number.isInteger(moisLu) || moisLu < 1 || moisLu > MOIS_MAX) return { ok: false, message: `${formule} : la durée va de 1 à ${MOIS_MAX} mois.` };
    tarifs[formule] = { prix: prixLu, mois: moisLu };
  }
  return { ok: true, valeur: tarifs };
}

export function OngletTarifs() {
  const application = useApplication();
  const { acces, structure } = application;
  const [saisie, setSaisie] = useState<Saisie | null>(null);
  const [enregistres, setEnregistres] = useState(false);
  const [message, setMessage] = useState<{ ton: "succes" | "erreur" | "info"; texte: string } | null>(null);

  useEffect(() => {
    let actif = true;
    const store = application.store();
    if (!store.ok) return;
    void Promise.all([store.valeur.lireParametre(CLE_TARIFS_FORMULES), store.valeur.lireTable(TABLE_ABONNEMENTS)]).then(([stocke, abonnements]) => {
      if (!actif) return;
      const lus = stocke.ok ? lireTarifs(stocke.valeur) : null;
      setEnregistres(lus !== null);
      setSaisie(enSaisie(lus ?? tarifsProposes(derniersTarifs(abonnements.ok ? abonnements.valeur.filter((e) => e.est_formation !== true) : []))));
    });
    return () => void (actif = false);
  }, [application]);

  async function enregistrer() {
    if (!saisie) return;
    const lu = lireSaisie(saisie);
    if (!lu.ok) {
      setMessage({ ton: "erreur", texte: lu.message });
      return;
    }
    const store = application.store();
    if (!store.ok) {
      setMessage({ ton: "erreur", texte: store.message });
      return;
    }
    const ecrit = await store.valeur.ecrireParametre(CLE_TARIFS_FORMULES, lu.valeur);
    if (!ecrit.ok) {
      setMessage({ ton: "erreur", texte: ecrit.message });
      return;
    }
    await store.valeur.append(acces.compteCourant.value?.identifiant ?? "", "MAJ_PARAMETRES", CLE_TARIFS_FORMULES, `formules=${FORMULES.length}`);
    setEnregistres(true);
    setMessage({ ton: "succes", texte: "Tarifs des formules enregistrés." });
  }

  const changer = (formule: string, cle: "prix" | "mois", valeur: string) =>
    setSaisie((avant) => (avant ? { ...avant, [formule]: { ...(avant[formule] ?? { prix: "", mois: "" }), [cle]: valeur } } : avant));

  return (
    <Carte titre="Tarifs des formules" class="keldra-tarifs">
      {!enregistres && saisie && (
        <LigneStatut ton="info">Valeurs proposées d'après vos derniers abonnements : vérifiez-les puis enregistrez.</LigneStatut>
      )}
      {saisie && (
        <form
          class="keldra-tarifs__grille"
          onSubmit={(e) => {
            e.preventDefault();
            void enregistrer();
          }}
        >
          {FORMULES.map((formule, i) => (
            <fieldset key={formule} class="keldra-tarifs__formule">
              <legend>{formule}</legend>
              <label for={`keldra-tarif-prix-${i}`}>Prix ({structure.value.devise})</label>
              <input
                id={`keldra-tarif-prix-${i}`}
                class="keldra-saisie"
                type="text"
                inputMode="numeric"
                aria-label={`Prix — ${formule}`}
                value={saisie[formule]?.prix ?? ""}
                onInput={(e) => changer(formule, "prix", e.currentTarget.value)}
              />
              <label for={`keldra-tarif-mois-${i}`}>Durée (mois)</label>
              <input
                id={`keldra-tarif-mois-${i}`}
                class="keldra-saisie"
                type="text"
                inputMode="numeric"
                aria-label={`Durée (mois) — ${formule}`}
                value={saisie[formule]?.mois ?? ""}
                onInput={(e) => changer(formule, "mois", e.currentTarget.value)}
              />
            </fieldset>
          ))}
          <Bouton variante="primaire" type="submit">
            Enregistrer les tarifs
          </Bouton>
        </form>
      )}
      {message && <LigneStatut ton={message.ton}>{message.texte}</LigneStatut>}
    </Carte>
  );
}
