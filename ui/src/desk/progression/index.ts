// A member's progress across their programme records.

export { EvolutionPoids } from "./EvolutionPoids";
export { sectionsEvolution, TITRE_EVOLUTION } from "./document";
export { directionObjectif, peseesAdherent, texteEvolution, texteExtremes, versObjectif, type Direction } from "./pesees";
