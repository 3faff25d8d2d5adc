// A help sentence with its bold pieces.
import type { Phrase } from "./pages";

export function TextePhrase({ phrase }: { phrase: Phrase }) {
  return <>{phrase.map((morceau, i) => (morceau.gras ? <strong key={i}>{morceau.texte}</strong> : morceau.texte))}</>;
}
