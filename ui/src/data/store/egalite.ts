// Structural equality of stored values: two readings of the same record are distinct
// objects, so nested values must be compared by content.

function estObjetSimple(valeur: unknown): valeur is Record<string, unknown> {
  if (typeof valeur !== "object" || valeur === null) return false;
  const prototype = Object.getPrototypeOf(valeur) as unknown;
  return prototype === Object.prototype || prototype === null;
}

export function egalProfond(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (Array.isArray(a) && Array.isArray(b)) {
    return a.length === b.length && a.every((v, i) => egalProfond(v, b[i]));
  }
  if (a instanceof Date && b instanceof Date) return Object.is(a.getTime(), b.getTime());
  if (estObjetSimple(a) && estObjetSimple(b)) {
    const cles = Object.keys(a);
    return (
      cles.length === Object.keys(b).length &&
      cles.every((cle) => Object.hasOwn(b, cle) && egalProfond(Object.getOwnPropertyDescriptor(a, cle)?.value, Object.getOwnPropertyDescriptor(b, cle)?.value))
    );
  }
  return false;
}
