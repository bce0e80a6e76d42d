// The pictures of a channel list in the page that the README shows: a
// phone's cards, a desktop's table and the printed sheet's first page.
//
//   node list_pictures.mjs SINGLE_FILE LIST OUT_DIR
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { DESKTOP, PHONE, launchBrowser } from './browser.mjs';

const [singleFile, listFile, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
const browser = await launchBrowser();
const open = async (device) => {
  const context = await browser.newContext({ ...device, locale: 'zh-CN' });
  const page = await context.newPage();
  await page.goto(pathToFileURL(singleFile).href);
  await page.locator('#list-file').setInputFiles({ name: path.basename(listFile), mimeType: 'text/csv', buffer: readFileSync(listFile) });
  await page.waitForFunction(() => document.querySelectorAll('#list-table tbody tr').length > 0);
  await page.locator('#lists').scrollIntoViewIfNeeded();
  return page;
};
try {
  const phone = await open({ ...PHONE, viewport: { width: 360, height: 740 } });
  await phone.locator('#lists').evaluate((e) => e.scrollIntoView());
  await phone.screenshot({ path: path.join(outDir, 'screenshot-list-phone.png') });
  const desktop = await open(DESKTOP);
  await desktop.locator('#lists').evaluate((e) => e.scrollIntoView());
  await desktop.screenshot({ path: path.join(outDir, 'screenshot-list-desktop.png') });
  // The first A4 sheet, as print lays it out (186 mm between the margins).
  await desktop.setViewportSize({ width: Math.floor((186 / 25.4) * 96), height: Math.floor((273 / 25.4) * 96) });
  await desktop.emulateMedia({ media: 'print' });
  await desktop.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  await desktop.evaluate(() => window.scrollTo(0, 0));
  await desktop.screenshot({ path: path.join(outDir, 'screenshot-list-print.png') });
} finally {
  await browser.close();
}
