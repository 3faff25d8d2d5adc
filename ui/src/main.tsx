import { render } from "preact";

function Accueil() {
  return <p>KELDRA Gymora</p>;
}

render(<Accueil />, document.getElementById("app")!);
