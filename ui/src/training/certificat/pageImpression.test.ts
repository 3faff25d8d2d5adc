// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { VISUELS_EDITEUR } from "../visuels";
import type { DemandeCertificat } from "./demande";
import { pageCertificat } from "./pageImpression";

const DEMANDE: DemandeCertificat = {
  typeTitre: "certificat",
  moduleNom: "Caisse & <script>",
  note: 16,
  dateReussite: "01/12/2026",
  dateDelivrance: "02/12/2026",
  reference: "CERT-FIT-MODULE5-4321",
  apprenant: '<img src=x onerror="alert(1)">',
  orientation: "landscape",
};

describe("certificate print page", () => {
  const html = pageCertificat(DEMANDE, VISUELS_EDITEUR);
  const corps = new DOMParser().parseFromString(html, "text/html");

  it("prints the learner and the module as text", () => {
    expect(corps.querySelector(".apprenant")?.textContent).toBe(DEMANDE.apprenant);
    expect(corps.querySelectorAll("script")).toHaveLength(0);
    expect([...corps.querySelectorAll("img")].map((img) => img.getAttribute("alt"))).toEqual(["Logo KELDRA", "Signature", "Cachet"]);
    expect(corps.querySelector(".corps")?.textContent).toBe(
      "KELDRA certifie que <img src=x onerror=\"alert(1)\"> a réussi avec succès le module « Caisse & <script> » de la formation officielle à l'utilisation de KELDRA Gymora, avec la note vérifiée de 16/20.",
    );
  });

  it("takes the request's orientation and its 12 mm margins", () => {
    expect(html).toContain("@page{size:A4 landscape;margin:12mm}");
    expect(corps.querySelector(".droite")?.textContent).toBe("Réf. : CERT-FIT-MODULE5-4321Réussite : 01/12/2026Délivré le : 02/12/2026");
  });

  it("leaves out an image that is not an inline raster", () => {
    const sans = pageCertificat(DEMANDE, { ...VISUELS_EDITEUR, cachet: 'x" onerror="alert(1)' });
    expect(sans).not.toContain("onerror=\"alert(1)\"\">");
    expect(new DOMParser().parseFromString(sans, "text/html").querySelectorAll("img")).toHaveLength(2);
  });
});
