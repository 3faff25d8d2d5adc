// The application's identity, fixed at build time and read across the interface.
export const IDENTITE = {
  nom: "KELDRA Gymora",
  finalite:
    "Gérant d'une petite salle de sport proposant musculation, cardio et cours collectifs, avec des abonnements mensuels et des clients réguliers : suivi des adhérents et renouvellements d'abonnements, planning des séances collectives et coachs, programmes personnalisés et suivi du poids, entretien des appareils de musculation et tapis cardio, ainsi que la caisse quotidienne et ventes d'eau/compléments.",
  identifiantPaquet: "com.keldra.gymora",
  version: "2.1.0",
  /** Upper case in document references, lower case in file names. */
  codeProduit: "FIT",
  /** The maker's Ed25519 keys that sign update manifests (32 bytes each, base64url); the second is the spare for a key change. */
  clesPubliquesBase64Url: ["lJ_uXazcoRXqEIpkQdoaeh3r2SipVjUPQbNaIl7sviY", "FE7yT1iQiK-KcUZD1KwBHa2FgKO3arFhUaaDbiotfmM"],
} as const;
