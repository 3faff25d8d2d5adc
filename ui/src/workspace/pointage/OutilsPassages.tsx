// The visits shown, as an A4 list in the viewer or as a CSV file.
import { useState } from "preact/hooks";
import { enregistrerFichier, texteEnBase64 } from "../../bridge";
import { Bouton, LigneStatut } from "../../composants";
import { TYPE_CSV } from "../../documents/csv/ecriture";
import { csvPassages, demandePassages, type SourcePassages } from "../../documents/passages/liste";
import { ouvrirDemandeDocument } from "../../documents/visualiseur/demandes";

export function OutilsPassages({ source }: { source: SourcePassages }) {
  const [message, setMessage] = useState<{ ok: boolean; texte: string } | null>(null);
  const vide = source.passages.length === 0;

  async function exporter() {
    const { nom, texte } = csvPassages(source);
    const resultat = await enregistrerFichier(nom, TYPE_CSV, texteEnBase64(texte));
    setMessage({ ok: resultat.ok, texte: resultat.ok ? `${source.passages.length} ligne(s) CSV exportée(s). ${resultat.message}` : resultat.message });
  }

  return (
    <div class="keldra-pointage__outils">
      <Bouton taille="petite" disabled={vide} onClick={() => ouvrirDemandeDocument(demandePassages(source))}>
        PDF / Imprimer les passages
      </Bouton>
      <Bouton taille="petite" disabled={vide} onClick={() => void exporter()}>
        CSV des passages
      </Bouton>
      {message && <LigneStatut ton={message.ok ? "succes" : "erreur"}>{message.texte}</LigneStatut>}
    </div>
  );
}
