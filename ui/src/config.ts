// Build-time configuration: the only place where outside addresses and numbers are written.
export const CONFIG = {
  /** Host of WhatsApp click-to-chat links; the desktop host accepts only links on it. */
  hoteClickToChat: "wa.me",
  /** Support number of the maker, digits only, shown in the help and on certificates. */
  numeroSupport: "242060000000",
  /** Domain of the maker's web service (update manifest and downloads). */
  domaineEditeur: "keldra.com",
} as const;
