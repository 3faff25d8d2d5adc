// Where an installer may be published: a path on the maker's site, bare or under "www.", over HTTPS.
// Compared as written, as the host compares it: a looser reading is where host-confusion tricks live.

export const telechargementSurLeSite = (url: string, domaine: string): boolean =>
  [`https://${domaine}/`, `https://www.${domaine}/`].some((base) => url.startsWith(base));
