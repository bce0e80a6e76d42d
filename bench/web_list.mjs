// Times a whole channel list coded in the page, in headless Chromium: from
// the file chosen to its table on the screen (read, coded by the module,
// the table built, laid out and painted), for a list of ROWS rows (kHz, one
// row in ten refused), at the machine's speed and with the CPU slowed 4 x
// as a mid-range phone is.
// The single file, from file://. Prints one JSON line:
//   {"rows": N, "list_bytes": B, "ms": [...], "throttled_ms": [...], "failed": N}
//
//   node web_list.mjs SINGLE_FILE ROWS RUNS
// ZELVO_CHROMIUM names the browser (default /usr/bin/chromium).
import { pathToFileURL } from 'node:url';

import { chromium } from 'playwright-core';

const [singleFile, rowsText, runsText] = process.argv.slice(2);
const rows = Number(rowsText ?? 10000);
const runs = Number(runsText ?? 11);
const WARMUPS = 1;

// A list as technicians keep them: a name, the two frequencies in kHz and a
// note; every tenth row off the channel step.
function list() {
  const lines = ['name,rx,tx,note'];
  for (let i = 0; i < rows; i += 1) {
    const rx = 400000 + 25 * (i % 4801);
    const tx = i % 10 === 9 ? rx + 10 : rx;
    lines.push(`ch${i},${rx},${tx},note ${i}`);
  }
  return Buffer.from(`${lines.join('\r\n')}\r\n`);
}

const bytes = list();
const browser = await chromium.launch({
  executablePath: process.env.ZELVO_CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync'],
});

// One list opened in a fresh page: milliseconds from the file chosen to the
// first frame that shows its table. The summary line is said last, once the
// table is in the document; the browser then lays the table out and paints
// it in its next frame, whose work runs just after that frame's
// requestAnimationFrame callbacks. A task posted from one runs once that
// frame's layout and paint are done and handed to the compositor, so its
// time is when the table is first drawn (bar the compositor's own few
// milliseconds), not merely put in the document.
async function once(rate) {
  const context = await browser.newContext({ locale: 'zh-CN' });
  try {
    const page = await context.newPage();
    await page.goto(pathToFileURL(singleFile).href);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.evaluate(() => {
      const said = document.getElementById('list-said');
      const painted = () => {
        const after = new MessageChannel();
        after.port1.onmessage = () => { window.zelvoListShown = performance.now(); };
        requestAnimationFrame(() => after.port2.postMessage(null));
      };
      new MutationObserver(painted).observe(said, { childList: true });
      document.getElementById('list-file').addEventListener('change', () => { window.zelvoListChosen = performance.now(); },
        { capture: true });
    });
    await page.locator('#list-file').setInputFiles({ name: 'channels.csv', mimeType: 'text/csv', buffer: bytes });
    await page.waitForFunction(() => window.zelvoListShown !== undefined, null, { timeout: 120000 });
    // The table holds the whole list, its first rows at least in the
    // document (the rest are added as it is scrolled).
    const [rowCount, firstRows] = await page.evaluate(() => {
      const table = document.getElementById('list-table');
      return [Number(table.getAttribute('aria-rowcount') ?? table.rows.length), table.tBodies[0]?.rows.length ?? 0];
    });
    if (rowCount !== rows + 1 || firstRows < Math.min(rows, 100)) throw new Error(`${rowCount - 1} rows, ${firstRows} shown`);
    return await page.evaluate(() => window.zelvoListShown - window.zelvoListChosen);
  } finally {
    await context.close();
  }
}

const result = { rows, list_bytes: bytes.length, ms: [], throttled_ms: [], failed: 0 };
try {
  for (let i = 0; i < WARMUPS + runs; i += 1) {
    for (const [rate, key] of [[1, 'ms'], [4, 'throttled_ms']]) {
      try {
        const ms = await once(rate);
        if (i >= WARMUPS) result[key].push(ms);
      } catch (e) {
        if (i >= WARMUPS) result.failed += 1;
        result.error = String(e).slice(0, 300);
      }
    }
  }
} finally {
  await browser.close();
}
console.log(JSON.stringify(result));
