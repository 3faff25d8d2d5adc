// What the join screen asks of the collaborator client: the three calls to the main device's
// Wi-Fi server. The screen builds the requests; the client only carries them.

/** An answer of the Wi-Fi server as read from its JSON body (any status). */
export type ReponseServeur = Record<string, unknown>;

/** Body of the sign-in request; hashes are lower-case hexadecimal, empty when not given. */
export interface CorpsConnexion {
  identifiant: string;
  pin_hash_hex: string;
  mot_de_passe_hash_hex: string;
  code_invite: string;
  nouveau_sel_hex: string;
  nouveau_pin_hash_hex: string;
  nouveau_mdp_hash_hex: string;
  device_label: string;
}

/** Each call gives the server's answer, or null when the main device did not answer at all. */
export interface AppelsEquipe {
  rejoindre(code: string, appareil: string): Promise<ReponseServeur | null>;
  sel(identifiant: string): Promise<ReponseServeur | null>;
  /** Keeps the session token when the answer is a success carrying one. */
  connexion(corps: CorpsConnexion): Promise<ReponseServeur | null>;
}
