// Sync packets between devices: export, import and the merge behind it.
export { exporterPaquetSync, importerPaquetSync, type ContexteSync, type DependancesExport } from "./actions";
export { MESSAGE_PAQUET_INVALIDE, messageImport, type BilanImport } from "./echange";
export { TYPE_MIME_PAQUET } from "./paquet";
