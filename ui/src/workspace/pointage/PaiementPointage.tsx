// "Renouveler" and "Encaisser" from an answer at the door: the follow-up screen's dialog, on the
// subscription the card stands for, written as that screen writes it.
import { useMemo } from "preact/hooks";
import { TABLE_ABONNEMENTS } from "./cartes";
import type { Enregistrement } from "../../data";
import { MODULE_CAISSE } from "../../data/catalogue/modules/caisse";
import { useApplication } from "../shell/contexte";
import { jourCourant } from "../../data/formats/jours";
import { DialoguePaiement, type GenrePaiement } from "../relances/DialoguePaiement";
import { donneesCollaborateur, donneesLocales } from "../relances/donnees";
import { derniersTarifs, periodeSuivante } from "../relances/formules";
import type { Ecritures } from "../relances/paiements";

export interface ProprietesPaiementPointage {
  genre: GenrePaiement;
  abonnement: Enregistrement;
  abonnements: readonly Enregistrement[];
  /** Written: the line to show and the subscription as it now stands. */
  onTermine: (texte: string) => void;
  onFermer: () => void;
}

export function PaiementPointage({ genre, abonnement, abonnements, onTermine, onFermer }: ProprietesPaiementPointage) {
  const application = useApplication();
  const { acces, navigation, structure, collaborateur, client } = application;
  const pratique = navigation.modeFormation.value;
  const utilisateur = acces.compteCourant.value?.identifiant ?? "";
  const donnees = useMemo(
    () =>
      collaborateur && !pratique
        ? donneesCollaborateur({ tables: () => client.tables.value, soumettre: client.soumettre, enAttente: client.enAttente })
        : donneesLocales(application.store, utilisateur, pratique),
    [collaborateur, pratique, utilisateur, client, application],
  );
  const tarifs = useMemo(() => derniersTarifs(abonnements), [abonnements]);
  const proposition =
    genre === "renouveler"
      ? { ...periodeSuivante(abonnement["date_echeance"], abonnement["formule_gym"], jourCourant(new Date())), tarif: tarifs.get(String(abonnement["formule_gym"] ?? "")) ?? 0 }
      : undefined;

  async function confirmer(ecritures: Ecritures): Promise<string | null> {
    const fiches = [{ table: TABLE_ABONNEMENTS, valeurs: ecritures.abonnement }, ...(ecritures.caisse ? [{ table: MODULE_CAISSE.table, valeurs: ecritures.caisse }] : [])];
    const ecrit = await donnees.ecrire({ fiches });
    if (!ecrit.ok) return ecrit.message;
    const nom = String(ecritures.abonnement["nom_client"] ?? "");
    void application.donneesChangees();
    onTermine(genre === "renouveler" ? `Abonnement de ${nom} renouvelé jusqu'au ${String(ecritures.abonnement["date_echeance"])}.` : `Paiement de ${nom} encaissé.`);
    return null;
  }

  return (
    <DialoguePaiement
      genre={genre}
      fiche={abonnement}
      {...(proposition ? { proposition } : {})}
      devise={structure.value.devise}
      onConfirmer={confirmer}
      onFermer={onFermer}
    />
  );
}
