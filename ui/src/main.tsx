import "./styles/index.css";
import { render } from "preact";
import { preferences, session, storePage } from "./data";
import { Coquille, creerApplication } from "./workspace/shell";

const application = creerApplication({ ouvrirStore: () => storePage(), preferences, session });
// The theme and sizes are applied by the first, synchronous part of the start, before any paint.
void application.demarrer();

const racine = document.getElementById("app")!;
// Preact keeps what it did not render itself: the loading line of index.html goes first.
racine.replaceChildren();
render(<Coquille application={application} />, racine);
