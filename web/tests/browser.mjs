// Headless Chromium for the page's tests, and a page of the calculator in it
// as a user meets it.
// ZELVO_CHROMIUM names the browser (default /usr/bin/chromium).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

import { after, before } from 'node:test';

import { chromium } from 'playwright-core';

import { serveFolder } from './static_server.mjs';

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const DESKTOP = { viewport: { width: 1280, height: 800 } };
const RX = { name: '接收频率（kHz）' };
const TX = { name: '发射频率（kHz）' };
const RX_CODE = { name: '接收频率代码' };
const TX_CODE = { name: '发射频率代码' };

// Chromium names saved files in its locale's character set: under a C or
// missing locale it saves every Chinese name as "download". A desktop
// session's locale is UTF-8, so the browser gets one where the tester's
// is not.
function desktopLocale() {
  const charmap = spawnSync('locale', ['charmap'], { encoding: 'utf8' }).stdout?.trim();
  return charmap === 'UTF-8' ? process.env : { ...process.env, LC_ALL: 'C.UTF-8' };
}

const LAUNCH = {
  executablePath: process.env.ZELVO_CHROMIUM || '/usr/bin/chromium',
  env: desktopLocale(),
  // Chromium's sandbox cannot run as root; for anyone else it stays on.
  chromiumSandbox: process.getuid() !== 0,
  args: ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync'],
};

export function launchBrowser() {
  return chromium.launch(LAUNCH);
}

// A browser with a profile of its own in folder, as a person's is (pages
// of a private window cannot be installed).
export function launchProfile(folder, device) {
  return chromium.launchPersistentContext(folder, { ...LAUNCH, ...device, locale: 'zh-CN' });
}

// Says each breach of the page's Content-Security-Policy as a console error,
// where the page's faults are gathered; run before the page's own scripts.
function reportPolicyViolations() {
  document.addEventListener('securitypolicyviolation', (e) => {
    console.error(`Content Security Policy violation: ${e.effectiveDirective} ${e.blockedURI}`);
  }, true);
}

// A page of the calculator, with every console error, page error, failed
// or refused request and breach of its Content-Security-Policy it meets
// kept for the check at the end. In the context given (so that pages share
// a browser's storage), its close closes the page alone.
// The browser is set to Chinese unless the device names a locale.
export async function openPage(browser, url, device = PHONE, shared = null) {
  const context = shared ?? await browser.newContext({ locale: 'zh-CN', ...device });
  const page = await context.newPage();
  await page.addInitScript(reportPolicyViolations);
  const faults = [];
  page.on('console', (m) => { if (m.type() === 'error') faults.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => faults.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => faults.push(`failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => { if (r.status() >= 400) faults.push(`${r.status()}: ${r.url()}`); });
  await page.goto(url);
  const box = (role) => page.getByRole('textbox', role);
  return {
    page,
    context,
    faults,
    rx: box(RX),
    tx: box(TX),
    rxCode: box(RX_CODE),
    txCode: box(TX_CODE),
    button: page.getByRole('button', { name: '确定' }),
    focused: () => page.evaluate(() => document.activeElement?.id ?? null),
    // Counts the presses of the button from here on.
    countPresses: () => page.evaluate(() => {
      window.zelvoPresses = 0;
      document.querySelector('form').addEventListener('submit', () => { window.zelvoPresses += 1; });
    }),
    presses: () => page.evaluate(() => window.zelvoPresses),
    // Pastes text into the focused box as the clipboard would.
    paste: (text) => page.evaluate((t) => {
      const data = new DataTransfer();
      data.setData('text/plain', t);
      document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, text),
    async close() {
      await (shared ? page.close() : context.close());
      assert.deepEqual(faults, [], 'no console errors, page errors or failed requests');
    },
  };
}

// The first press, once the module is in: the two defaults' codes.
export async function firstPress(p) {
  assert.equal(await p.focused(), 'Command1', 'focus starts on the button');
  await p.page.keyboard.press('Enter');
  await p.page.waitForFunction(() => document.getElementById('Text4').value !== 'FF*6**0*');
  assert.equal(await p.rxCode.inputValue(), 'FFC54301');
  assert.equal(await p.txCode.inputValue(), 'FF26CC00');
}

// Opens a list gone between choosing and reading, as a file removed or a
// card pulled out is: chosen (the page not told yet), removed, then opened.
export async function openGoneList(page) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'zelvo-gone-'));
  const gone = path.join(folder, 'gone.csv');
  writeFileSync(gone, 'name,rx,tx\nA,430000,430000\n');
  await page.evaluate(() => document.getElementById('list-file')
    .addEventListener('change', (event) => event.stopImmediatePropagation(), { capture: true, once: true }));
  await page.locator('#list-file').setInputFiles(gone);
  rmSync(folder, { recursive: true, force: true });
  await page.evaluate(() => document.getElementById('list-file').dispatchEvent(new Event('change')));
}

// For one test file: the browser, and the site folder served, both held
// from its first test to its last.
export function browserAndSite(siteFolder) {
  const held = {};
  before(async () => {
    held.browser = await launchBrowser();
    held.server = await serveFolder(siteFolder);
  });
  after(async () => {
    await held.browser?.close();
    await held.server?.close();
  });
  return held;
}

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
// WCAG 2.0 to 2.2, A and AA, and axe's best practices.
const AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

// What axe-core finds against the page as it stands, one line a fault.
// Evaluated as the browser's tools evaluate, past the page's policy, which
// refuses an added script as it should.
export async function axeViolations(page) {
  await page.evaluate(readFileSync(axeScript, 'utf8'));
  const found = await page.evaluate((tags) => window.axe.run(document, { runOnly: { type: 'tag', values: tags } }), AXE_TAGS);
  return found.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}
