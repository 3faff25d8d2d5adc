import { expect, test } from "@playwright/test";

test("every element of the page draws its figures tabular, not only tables and counts", async ({ page }) => {
  await page.goto("./");
  await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
  const proportionnels = await page.evaluate(() =>
    [document.documentElement, ...document.body.querySelectorAll("*")]
      .filter((element) => getComputedStyle(element).fontVariantNumeric !== "tabular-nums")
      .map((element) => `${element.tagName.toLowerCase()}.${element.className}`),
  );
  expect(proportionnels).toEqual([]);
});
