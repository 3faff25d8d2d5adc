// The accounts of this device, in store order, with what the owner may do to each.
import { Badge, Bouton, Carte } from "../../../composants";
import type { Compte } from "../../comptes/compte";
import { libelleRole } from "../../comptes/droits";
import { estProprietaire, libellePremierAcces, libelleStatut } from "./libelles";

export interface ProprietesTableauComptes {
  comptes: readonly Compte[];
  occupe: boolean;
  onInviter: (compte: Compte) => void;
  onBasculer: (compte: Compte) => void;
}

function PremierAcces({ compte }: { compte: Compte }) {
  const libelle = libellePremierAcces(compte);
  if (estProprietaire(compte)) return <span>{libelle}</span>;
  return <Badge ton={compte.premier_acces === true ? "orange" : "vert"}>{libelle}</Badge>;
}

export function TableauComptes({ comptes, occupe, onInviter, onBasculer }: ProprietesTableauComptes) {
  return (
    <Carte titre="Comptes de l'équipe" class="keldra-equipe__comptes">
      <div class="keldra-tableau-defilant">
        <table class="keldra-tableau">
          <thead>
            <tr>
              <th scope="col">Identifiant</th>
              <th scope="col">Nom</th>
              <th scope="col">Rôle</th>
              <th scope="col">Premier accès</th>
              <th scope="col">Statut</th>
              <th scope="col">Actions</th>
            </tr>
          </thead>
          <tbody>
            {comptes.map((compte) => (
              <tr key={compte.id}>
                <td data-libelle="Identifiant">{compte.identifiant}</td>
                <td data-libelle="Nom">{compte.nom_complet}</td>
                <td data-libelle="Rôle">{libelleRole(compte.role)}</td>
                <td data-libelle="Premier accès">
                  <PremierAcces compte={compte} />
                </td>
                <td data-libelle="Statut">
                  <Badge ton={compte.actif ? "vert" : "rouge"}>{libelleStatut(compte)}</Badge>
                </td>
                <td data-libelle="Actions" class="keldra-equipe__actions-compte">
                  {estProprietaire(compte) ? (
                    <span>Maître</span>
                  ) : (
                    <>
                      {compte.actif && (
                        <Bouton taille="petite" disabled={occupe} onClick={() => onInviter(compte)}>
                          Inviter (15 min)
                        </Bouton>
                      )}
                      <Bouton taille="petite" variante={compte.actif ? "danger-discret" : "secondaire"} disabled={occupe} onClick={() => onBasculer(compte)}>
                        {compte.actif ? "Révoquer" : "Réactiver"}
                      </Bouton>
                    </>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </Carte>
  );
}
