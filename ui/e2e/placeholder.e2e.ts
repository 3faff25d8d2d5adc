import { expect, test } from "@playwright/test";

test("the built bundle opens in a plain browser", async ({ page }) => {
  await page.goto("./");
  await expect(page.getByText("KELDRA Gymora")).toBeVisible();
});
