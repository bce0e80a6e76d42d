// Times the web page in headless Chromium: from navigation to the first code
// shown, pressing the button as soon as the page's script has run, against a
// blank page from the same local server (navigation to its load event).
// Loads alternate, blank and page, each in a fresh browser context, so that
// nothing is cached and drift falls on both alike. Prints one JSON line:
//   {"first_code_ms": [...], "blank_ms": [...], "failed": N}
//
//   node web_load.mjs SITE_DIR RUNS
// ZELVO_CHROMIUM names the browser (default /usr/bin/chromium).
import { mkdtemp, rm, writeFile, cp } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { serveFolder } from '../web/tests/static_server.mjs';

const [siteDir, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 21);
const WARMUPS = 2;

// In the page before its own scripts: note when an output box first gets a
// code, and press the default button once the page's script has set it up.
function watchForCode() {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  let outputs = null;
  Object.defineProperty(HTMLInputElement.prototype, 'value', {
    ...Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value'),
    set(v) {
      setter.call(this, v);
      if (window.zelvoFirstCode === undefined && v && outputs && outputs.has(this.id)) {
        window.zelvoFirstCode = performance.now();
      }
    },
  });
  document.addEventListener('DOMContentLoaded', () => {
    const form = JSON.parse(document.getElementById('zelvo-form').textContent);
    outputs = new Set(form.click.entries.map((e) => e.output));
    document.getElementById(form.click.button).click();
  });
}

// A copy of the site with a blank page beside it, so both come from one server.
const root = await mkdtemp(path.join(os.tmpdir(), 'zelvo-web-bench-'));
await cp(siteDir, root, { recursive: true });
await writeFile(path.join(root, 'blank.html'), '<!doctype html><meta charset="utf-8"><title>blank</title>\n');
const server = await serveFolder(root);
const browser = await chromium.launch({
  executablePath: process.env.ZELVO_CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync'],
});

async function load(name) {
  const context = await browser.newContext({ locale: 'zh-CN', serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    if (name === 'page') {
      await page.addInitScript(watchForCode);
      await page.goto(server.url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.zelvoFirstCode !== undefined, null, { timeout: 10000 });
      return await page.evaluate(() => window.zelvoFirstCode);
    }
    await page.goto(`${server.url}blank.html`, { waitUntil: 'load' });
    return await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventStart);
  } finally {
    await context.close();
  }
}

const result = { first_code_ms: [], blank_ms: [], failed: 0 };
try {
  for (let i = 0; i < WARMUPS + runs; i += 1) {
    for (const [name, key] of [['blank', 'blank_ms'], ['page', 'first_code_ms']]) {
      try {
        const ms = await load(name);
        if (i >= WARMUPS) result[key].push(ms);
      } catch {
        if (i >= WARMUPS) result.failed += 1;
      }
    }
  }
} finally {
  await browser.close();
  await server.close();
  await rm(root, { recursive: true, force: true });
}
process.stdout.write(`${JSON.stringify(result)}\n`);
