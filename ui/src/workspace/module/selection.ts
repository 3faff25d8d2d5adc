// Multiple selection of list rows, by record id.

export function basculer(selection: readonly string[], id: string): string[] {
  return selection.includes(id) ? selection.filter((s) => s !== id) : [...selection, id];
}

/** The header box is checked when every visible record is selected (and something is visible). */
export function toutEstSelectionne(selection: readonly string[], visibles: readonly string[]): boolean {
  if (visibles.length === 0) return false;
  const choisis = new Set(selection);
  return visibles.every((id) => choisis.has(id));
}

/**
 * The header box: unchecked, it adds the visible records to the picks (those hidden by a search
 * stay); checked, it clears the whole selection, so that no hidden pick is left to be deleted.
 */
export function basculerTout(selection: readonly string[], visibles: readonly string[]): string[] {
  if (toutEstSelectionne(selection, visibles)) return [];
  const choisis = new Set(selection);
  return [...selection, ...visibles.filter((id) => !choisis.has(id))];
}

export function retirer(selection: readonly string[], ids: readonly string[]): string[] {
  const partis = new Set(ids);
  return selection.filter((id) => !partis.has(id));
}
