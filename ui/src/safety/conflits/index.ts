// Sync conflicts: the queue, the dialog and the settling of a conflict on this device.
export { versionDe, type ChoixConflit, type Conflit, type SourceConflit } from "./conflit";
export { creerFileConflits, fileConflits, type FileConflits } from "./file";
export { DialogueConflit, type ProprietesDialogueConflit } from "./DialogueConflit";
export { resoudreConflit, type ContexteResolution } from "./resolution";
