// Draws the README's picture of the page, doc/room-1.png: the first turn
// in the ruins of the cabin as a headless chromium shows it, the canvas at
// 960 by 600. Needs the page built (cmake --workflow --preset web) and the
// browser tests' packages (npm ci --prefix tests/web):
//   node tests/web/page_screenshot.mjs [PNG-FILE]
import path from "node:path";
import { repository, settled, startChromium, typeKeys } from "./page_in_chromium.mjs";

const file = process.argv[2] ?? path.join(repository, "doc/room-1.png");
const { url, page, close } = await startChromium({ width: 960, height: 600 });
try {
  await page.goto(url);
  await settled(page);
  await typeKeys(page, "\r");
  await settled(page);
  const picture = await page.locator("#screen").screenshot({ path: file, animations: "disabled" });
  const size = [picture.readUInt32BE(16), picture.readUInt32BE(20)];
  if (size[0] !== 960 || size[1] !== 600) throw new Error(`the picture is ${size.join(" by ")}, not 960 by 600`);
  console.log(`drew ${file}`);
} finally {
  await close();
}
