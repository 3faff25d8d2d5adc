// String key-value stores of the browser: preferences persist, the session store lasts as
// long as the tab. A preference never fails a screen: an unreadable value gives the
// default and a refused write (private mode, full disk) is ignored.

export interface MagasinTexte {
  lire(cle: string, defaut?: string): string;
  ecrire(cle: string, valeur: string): void;
  retirer(cle: string): void;
}

function magasin(acces: () => Storage): MagasinTexte {
  return {
    lire(cle, defaut = "") {
      try {
        return acces().getItem(cle) ?? defaut;
      } catch {
        return defaut;
      }
    },
    ecrire(cle, valeur) {
      try {
        acces().setItem(cle, valeur);
      } catch {
        // A preference that cannot be kept is simply not kept.
      }
    },
    retirer(cle) {
      try {
        acces().removeItem(cle);
      } catch {
        // Same as a refused write.
      }
    },
  };
}

export const preferences: MagasinTexte = magasin(() => localStorage);
export const session: MagasinTexte = magasin(() => sessionStorage);
