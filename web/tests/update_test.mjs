// A hosted site that gets a new release, on a host that sends the caching
// headers real static hosts send: the phone keeps the first release working
// offline, fetches all of the second past its HTTP cache, offers it, and
// shows it once taken.
//
//   node update_test.mjs BUILD_DIR PAGE_WRITER MODULE.wasm LIST_MODULE.wasm ICON_DIR PAGE_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { firstPress, launchBrowser, openPage } from './browser.mjs';
import { RECEIVE, TRANSMIT, codeOf } from './expected_code.mjs';
import { serveFolder } from './static_server.mjs';

const [buildDir, writer, moduleFile, listModuleFile, iconDir, pageDir] = process.argv.slice(2).map((p) => path.resolve(p));
const work = mkdtempSync(path.join(os.tmpdir(), 'zelvo-update-'));

// The first release is the build's site, its files a month old, so that a
// browser may keep them for days from Last-Modified alone. The second is
// the page writer's output for a changed style sheet and module (a custom
// section, which changes the bytes and nothing else).
function releases() {
  const first = path.join(work, 'first');
  cpSync(path.join(buildDir, 'site'), first, { recursive: true });
  const monthAgo = new Date(Date.now() - 30 * 24 * 3600 * 1000);
  for (const name of readdirSync(first)) utimesSync(path.join(first, name), monthAgo, monthAgo);

  const page = path.join(work, 'page');
  cpSync(pageDir, page, { recursive: true });
  appendFileSync(path.join(page, 'style.css'), ':root { --release: second; }\n');
  const module = path.join(work, 'second.wasm');
  const name = Buffer.from('release');
  const payload = Buffer.from('second');
  const section = Buffer.concat([Buffer.from([0, 1 + name.length + payload.length, name.length]), name, payload]);
  writeFileSync(module, Buffer.concat([readFileSync(moduleFile), section]));
  const out = path.join(work, 'second-build');
  execFileSync(writer, [module, listModuleFile, iconDir, page, out]);
  return { first, second: path.join(out, 'site') };
}

const release = (p) => p.page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--release').trim());

// What the page's worker has cached, file by file, as bytes in base64.
const cachedFiles = (p) => p.page.evaluate(async () => {
  const names = (await caches.keys()).filter((name) => name.startsWith('zelvo-'));
  const cache = await caches.open(names[0]);
  const files = {};
  for (const request of await cache.keys()) {
    const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    files[new URL(request.url).pathname] = btoa(text);
  }
  return { caches: names.length, files };
});

const siteFiles = (folder) => Object.fromEntries(readdirSync(folder).filter((name) => name !== 'service-worker.js')
  .map((name) => [`/${name}`, readFileSync(path.join(folder, name)).toString('base64')]));

async function codesWork(p, rx, tx) {
  await p.rx.fill(String(rx));
  await p.tx.fill(String(tx));
  await p.button.click();
  await p.page.waitForFunction(() => document.getElementById('Text4').value !== 'FF*6**0*');
  assert.deepEqual([await p.rxCode.inputValue(), await p.txCode.inputValue()], [codeOf(rx, RECEIVE), codeOf(tx, TRANSMIT)]);
}

let browser;
let files;
before(async () => {
  browser = await launchBrowser();
  files = releases();
});
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

describe('a new release of the site', () => {
  for (const caching of ['max-age', 'validators']) {
    it(`arrives whole on a host that sends ${caching === 'max-age' ? 'Cache-Control: max-age=600' : 'only ETag and Last-Modified'}`, async () => {
      const server = await serveFolder(files.first, { caching });
      try {
        const p = await openPage(browser, server.url);
        await p.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
        await firstPress(p);
        assert.equal(await release(p), '');

        // Offline, the first release goes on working.
        server.setDown(true);
        await p.page.reload();
        await codesWork(p, 435000, 440000);

        // The second is fetched, kept apart, and offered; until it is taken
        // the page is the first.
        server.serve(files.second);
        server.setDown(false);
        await p.page.reload();
        await p.page.locator('#update').waitFor({ state: 'visible' });
        assert.equal(await release(p), '');
        await codesWork(p, 445000, 450000);
        // The offer is in view at the top of a phone's screen, and F6 reaches
        // it from the window, past the lists and the codes.
        const offer = await p.page.locator('#update').boundingBox();
        const viewport = p.page.viewportSize();
        assert.ok(offer.y >= 0 && offer.y + offer.height <= viewport.height, `the offer at y ${offer.y}`);
        await p.page.locator('#Command1').focus();
        for (let i = 0; i < 3; ++i) await p.page.keyboard.press('F6');
        assert.equal(await p.focused(), 'update');

        await Promise.all([p.page.waitForEvent('load'), p.page.locator('#update').click()]);
        assert.equal(await release(p), 'second');
        assert.ok(await p.page.locator('#update').isHidden(), 'no update is offered once taken');
        const cached = await cachedFiles(p);
        assert.equal(cached.caches, 1, 'the first release\'s cache is gone');
        const second = siteFiles(files.second);
        assert.deepEqual(Object.keys(cached.files).sort(), ['/', ...Object.keys(second)].sort());
        assert.equal(cached.files['/'], second['/index.html'], 'the page\'s address holds the second index.html');
        for (const [name, bytes] of Object.entries(second)) assert.ok(cached.files[name] === bytes, `${name} is the second release's`);

        // And the second works offline.
        server.setDown(true);
        await p.page.reload();
        assert.equal(await release(p), 'second');
        await codesWork(p, 455000, 460000);
        await p.close();
      } finally {
        await server.close();
      }
    });
  }
});
