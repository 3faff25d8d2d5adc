import { render } from "preact";
import { hotePresent } from "./bridge";
import { IDENTITE } from "./identite";

// First screen until the application shell takes over: tells which build runs and where.
function Accueil() {
  const lieu = hotePresent() ? "avec l'hôte de bureau" : "dans un navigateur";
  return (
    <main
      style={{
        display: "flex",
        flexDirection: "column",
        alignItems: "center",
        gap: "8px",
        fontFamily: "system-ui, sans-serif",
        color: "#111318",
        textAlign: "center",
        padding: "12vh 24px 24px",
      }}
    >
      <img src="/favicon.svg" alt="" aria-hidden="true" width={72} height={72} />
      <h1 style={{ margin: "8px 0 0", fontSize: "26px", color: "#1D3F91" }}>{IDENTITE.nom}</h1>
      <p style={{ margin: 0 }}>Version {IDENTITE.version}</p>
      <p style={{ margin: 0, color: "#6B7280" }}>Application lancée {lieu}.</p>
    </main>
  );
}

const racine = document.getElementById("app")!;
// Preact keeps what it did not render itself: the loading line of index.html goes first.
racine.replaceChildren();
render(<Accueil />, racine);
