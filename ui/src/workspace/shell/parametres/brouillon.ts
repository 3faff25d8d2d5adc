// A form's draft when the stored value it was taken from changes under it (a restore, a save from
// another tab or another card): every member the change touched takes the new value, the others
// keep what the user typed.

export function brouillonRelu<T extends object>(brouillon: T, lu: T, nouveau: T): T {
  const ancien = new Map(Object.entries(lu));
  const changes = Object.entries(nouveau).filter(([cle, valeur]) => !Object.is(ancien.get(cle), valeur));
  return { ...brouillon, ...Object.fromEntries(changes) };
}
