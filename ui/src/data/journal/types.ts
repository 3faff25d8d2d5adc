export interface EntreeJournal {
  id: string;
  /** ISO 8601 UTC with milliseconds; the chain order is the text order of this field. */
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
  hash_precedent: string;
  /** Lower-case hexadecimal SHA-256 of the chained text. */
  hash_courant: string;
}

/** What a caller asks to journal; the store adds the time, the identifier and the digests. */
export interface DemandeEntree {
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
}

export interface ResultatVerification {
  intact: boolean;
  total: number;
  /** 0-based position, in chain order, of the first entry that fails. */
  anomalieIndex?: number;
}
