// The built-in release notes with their category filter; each version folds, the first open.
import { useState } from "preact/hooks";
import { Badge, type TonStatut } from "../../composants";
import { FILTRES, libellePoints, NOTES, notesFiltrees, type Categorie, type Filtre } from "./notes";

const TON_CATEGORIE: Record<Categorie, TonStatut> = { Nouveautés: "vert", Améliorations: "gris", Corrections: "orange" };

export function NotesVersions({ versionCourante }: { versionCourante: string }) {
  const [filtre, setFiltre] = useState<Filtre>("Tout");
  const notes = notesFiltrees(NOTES, filtre, versionCourante);
  return (
    <section class="keldra-maj__notes">
      <h2 class="keldra-maj__sous-titre">Journal des nouveautés (consultable sans Internet)</h2>
      <div class="keldra-maj__filtres" role="tablist" aria-label="Filtrer le journal des modifications">
        {FILTRES.map((f) => (
          <button key={f} type="button" role="tab" aria-selected={f === filtre} class="keldra-maj__filtre" onClick={() => setFiltre(f)}>
            {f}
          </button>
        ))}
      </div>
      {notes.map((note) => (
        <details key={note.version} class="keldra-maj__version" open={note.actuelle}>
          <summary>
            <span>
              Version {note.version} — {note.date}
              {note.actuelle && " (Version actuelle)"}
            </span>
            <Badge ton="accent">{libellePoints(note.changements.length)}</Badge>
          </summary>
          <p class="keldra-maj__resume">{note.resume}</p>
          <ul class="keldra-maj__changements">
            {note.changements.map((c) => (
              <li key={c.texte}>
                <Badge ton={TON_CATEGORIE[c.categorie]}>{c.categorie}</Badge> <span>{c.texte}</span>
              </li>
            ))}
          </ul>
        </details>
      ))}
    </section>
  );
}
