// What the display rules need of the preference store: text values by key, read and written
// without ever failing a screen.

export interface MagasinPreferences {
  /** The stored text, or null when absent or unreadable. */
  lire(cle: string): string | null;
  /** Stores a text; a failed write is ignored. */
  ecrire(cle: string, valeur: string): void;
}

/** A store in memory, for tests and for a browser that refuses storage. */
export function magasinMemoire(initial: Record<string, string> = {}): MagasinPreferences & { contenu: Map<string, string> } {
  const contenu = new Map(Object.entries(initial));
  return {
    contenu,
    lire: (cle) => contenu.get(cle) ?? null,
    ecrire: (cle, valeur) => {
      contenu.set(cle, valeur);
    },
  };
}

/** The page's preference store (or the tab's session store); a refusing browser reads as empty. */
export function magasinWeb(quel: "localStorage" | "sessionStorage" = "localStorage"): MagasinPreferences {
  const stockage = (): Storage | undefined => {
    try {
      return typeof window === "undefined" ? undefined : window[quel];
    } catch {
      return undefined;
    }
  };
  return {
    lire: (cle) => {
      try {
        return stockage()?.getItem(cle) ?? null;
      } catch {
        return null;
      }
    },
    ecrire: (cle, valeur) => {
      try {
        stockage()?.setItem(cle, valeur);
      } catch {
        // A full or refused store: the value still applies in memory.
      }
    },
  };
}
