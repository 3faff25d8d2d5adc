// Fictional people of the sample records. Members A to C and coaches A and B appear in
// several modules, so each is written once here.

export const ADHERENTS = {
  a: { nom: "M. Arsène Mabiala", telephone: "+242 06 612 48 30" },
  b: { nom: "Mme Grâce Nkounkou", telephone: "+242 05 537 21 94" },
  c: { nom: "M. Fabrice Moukoko", telephone: "+242 06 958 03 71" },
} as const;

export const COACHS = {
  a: { prenom: "Rodrigue", nom: "Coach Rodrigue Ngoma" },
  b: { prenom: "Prisca", nom: "Coach Prisca Malonga" },
} as const;
