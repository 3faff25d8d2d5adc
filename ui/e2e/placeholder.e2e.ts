import { expect, test } from "@playwright/test";

test("the built bundle opens on the first-start assistant in a plain browser", async ({ page }) => {
  await page.goto("./");
  await expect(page.getByRole("heading", { name: "KELDRA Gymora" })).toBeVisible();
  await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
  await expect(page.getByText("Chargement de KELDRA Gymora...")).toHaveCount(0);
});

test("the icon set and the logo are served beside the page", async ({ request }) => {
  const noms = [
    "client",
    "calendrier",
    "formation",
    "inventaire",
    "banque",
    "mode-sombre",
    "mode-clair",
    "bouton-plus",
    "rafraichir",
    "cadenas",
    "menu",
    "parametres",
  ];
  for (const chemin of [...noms.map((nom) => `icones/${nom}.svg`), "favicon.svg"]) {
    const reponse = await request.get(chemin);
    expect(reponse.status(), chemin).toBe(200);
    expect(reponse.headers()["content-type"], chemin).toContain("image/svg+xml");
    expect(await reponse.text(), chemin).toContain('viewBox="0 0');
  }
});
