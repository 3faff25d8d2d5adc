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

/** The header box: clears the selection when it is checked, else selects every visible record. */
export function basculerTout(selection: readonly string[], visibles: readonly string[]): string[] {
  return toutEstSelectionne(selection, visibles) ? [] : [...visibles];
}

export function retirer(selection: readonly string[], ids: readonly string[]): string[] {
  const partis = new Set(ids);
  return selection.filter((id) => !partis.has(id));
}
