// Lighthouse's scores for the hosted site, served from a local server with a
// real host's caching headers, in Debian's Chromium: the phone run (a
// mid-range phone on a slow 4G link, simulated) and the desktop run. Each
// score is the median of RUNS runs, 0 to 100. Prints one JSON line:
//   {"mobile": {"performance": [..], "accessibility": [..], ...}, "desktop": {...}, "failed": N}
//
//   node web_lighthouse.mjs SITE_DIR RUNS
// ZELVO_CHROMIUM names the browser (default /usr/bin/chromium).
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

import { serveFolder } from '../web/tests/static_server.mjs';

const [siteDir, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 3);
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

const server = await serveFolder(siteDir, { caching: 'max-age' });
const profile = await mkdtemp(path.join(os.tmpdir(), 'zelvo-lighthouse-'));
const chrome = await chromeLauncher.launch({
  chromePath: process.env.ZELVO_CHROMIUM || '/usr/bin/chromium',
  userDataDir: profile,
  chromeFlags: ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
});

const result = { mobile: {}, desktop: {}, failed: 0 };
try {
  for (const [form, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    for (const c of CATEGORIES) result[form][c] = [];
    for (let i = 0; i < runs; i += 1) {
      try {
        const { lhr } = await lighthouse(server.url, { port: chrome.port, output: 'json', logLevel: 'error',
          onlyCategories: CATEGORIES }, config);
        for (const c of CATEGORIES) result[form][c].push(Math.round(lhr.categories[c].score * 100));
        // What kept a score below 100, for the report.
        if (i === 0) {
          result[form].short = Object.values(lhr.audits)
            .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual')
            .map((a) => a.id);
        }
      } catch (e) {
        result.failed += 1;
        result.error = String(e).slice(0, 300);
      }
    }
  }
} finally {
  await chrome.kill();
  await server.close();
  await rm(profile, { recursive: true, force: true });
}
console.log(JSON.stringify(result));
