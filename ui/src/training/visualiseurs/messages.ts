// The status line after a viewer action: the action's own message, else the screen's fallback for
// success or failure. A thrown error counts as a failure.
import type { ResultatDocument } from "../../documents";

export interface Replis {
  succes: string;
  echec: string;
}

export async function messageAction(action: () => ResultatDocument | Promise<ResultatDocument>, replis: Replis): Promise<string> {
  try {
    const resultat = await action();
    return resultat.message || (resultat.ok ? replis.succes : replis.echec);
  } catch {
    return replis.echec;
  }
}
