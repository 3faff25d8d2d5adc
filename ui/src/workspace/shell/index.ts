// The application shell: start, faces, frame, navigation, dashboard, settings and journal screens.
export { creerApplication, type Application, type DependancesApplication } from "./application";
export { Coquille } from "./Coquille";
export type { Ecran } from "./navigation/ecrans";
