// Records that no module screen lists but that belong to the gym's data all the same: reminders
// sent, visits at the door, closed cash days. They are stored, journalled, backed up, exchanged
// and shared over the Wi-Fi exactly like the modules' records; only their screens are their own.

export const TABLE_RELANCES = "relances";
export const TABLE_PASSAGES = "passages";
export const TABLE_CLOTURES = "clotures_caisse";

export const TABLES_ANNEXES: readonly string[] = [TABLE_RELANCES, TABLE_PASSAGES, TABLE_CLOTURES];
