// The list scrolls with whatever holds it (the page or a scrolling frame), so its position is
// read and restored on the nearest scrolling ancestor.

function defile(element: Element): boolean {
  const { overflowY } = getComputedStyle(element);
  return (overflowY === "auto" || overflowY === "scroll") && element.scrollHeight > element.clientHeight;
}

export function parentDefilant(element: Element | null): Element {
  for (let courant = element?.parentElement ?? null; courant; courant = courant.parentElement) {
    if (courant === document.body || courant === document.documentElement) break;
    if (defile(courant)) return courant;
  }
  return document.scrollingElement ?? document.documentElement;
}

export function lireDefilement(element: Element | null): number {
  return parentDefilant(element).scrollTop;
}

export function ecrireDefilement(element: Element | null, position: number): void {
  parentDefilant(element).scrollTop = position;
}
