// A hosted site that gets a new release, on a host that sends the caching
// headers real static hosts send: the phone keeps the first release working
// offline, fetches all of the second past its HTTP cache, offers it, and
// shows it once taken. Two copies of the site on one host keep apart.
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

// What the origin's workers have cached: how many caches, and the files of
// the one that holds the page's own address and index.html, file by file,
// as bytes in base64.
const cachedFiles = (p) => p.page.evaluate(async () => {
  const names = (await caches.keys()).filter((name) => name.startsWith('zelvo-'));
  const files = {};
  for (const name of names) {
    const cache = await caches.open(name);
    if (!await cache.match(new URL('./', location.href).href) || !await cache.match('index.html')) continue;
    for (const request of await cache.keys()) {
      const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
      files[new URL(request.url).pathname] = btoa(text);
    }
  }
  return { caches: names.length, files };
});

// A site's files as its worker caches them under the path it is served at:
// all but the worker itself and the host's _headers.
const siteFiles = (folder, at = '/') => Object.fromEntries(readdirSync(folder)
  .filter((name) => name !== 'service-worker.js' && name !== '_headers')
  .map((name) => [`${at}${name}`, readFileSync(path.join(folder, name)).toString('base64')]));

// The files a copy at path `at` has cached are exactly those of the release.
async function assertCached(p, folder, at = '/') {
  const cached = await cachedFiles(p);
  const expected = siteFiles(folder, at);
  assert.deepEqual(Object.keys(cached.files).sort(), [at, ...Object.keys(expected)].sort());
  assert.equal(cached.files[at], expected[`${at}index.html`], 'the page\'s address holds the release\'s index.html');
  for (const [name, bytes] of Object.entries(expected)) assert.ok(cached.files[name] === bytes, `${name} is the release's`);
  return cached.caches;
}

// Takes the release the page offers, and waits for the page it reloads to.
async function takeUpdate(p) {
  await p.page.locator('#update').waitFor({ state: 'visible' });
  await Promise.all([p.page.waitForEvent('load'), p.page.locator('#update').click()]);
}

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
        assert.equal(await assertCached(p, files.second), 1, 'the first release\'s cache is gone');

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

// Two copies of the site at two paths of one host, in one browser: each
// keeps its own offline copy, and a new release of one replaces that one's
// alone.
describe('two copies of the site on one host', () => {
  it('each work offline, and a new release at one leaves the other as it was', async () => {
    const root = path.join(work, 'two');
    // Each copy keeps its release's file times: the host's ETag is a file's
    // time and size, and the two releases' workers are the same size, so
    // copies made within one second would tell the browser "not modified".
    const layout = (a, b) => {
      rmSync(root, { recursive: true, force: true });
      cpSync(a, path.join(root, 'a'), { recursive: true, preserveTimestamps: true });
      cpSync(b, path.join(root, 'b'), { recursive: true, preserveTimestamps: true });
    };
    layout(files.first, files.first);
    const server = await serveFolder(root, { caching: 'max-age' });
    try {
      const a = await openPage(browser, `${server.url}a/`);
      const b = await openPage(browser, `${server.url}b/`, undefined, a.context);
      for (const p of [a, b]) await p.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      assert.equal(await assertCached(a, files.first, '/a/'), 2, 'a cache for each copy');
      await assertCached(b, files.first, '/b/');
      // Caches a release from before caches were named by their copy left,
      // one of each copy: only a's goes with a's new release.
      await a.page.evaluate(async () => {
        for (const [name, page] of [['zelvo-00000000000000a0', '/a/'], ['zelvo-00000000000000b0', '/b/']]) {
          await (await caches.open(name)).put(new URL(page, location.href).href, new Response('an old release'));
        }
      });

      server.setDown(true);
      for (const p of [a, b]) await p.page.reload();
      await codesWork(a, 435000, 440000);
      await codesWork(b, 445000, 450000);

      layout(files.second, files.first);
      server.setDown(false);
      await a.page.reload();
      await takeUpdate(a);
      assert.equal(await release(a), 'second');
      assert.equal(await assertCached(a, files.second, '/a/'), 3, 'b\'s cache and b\'s old one are kept');
      await assertCached(b, files.first, '/b/');
      const names = await a.page.evaluate(() => caches.keys());
      assert.ok(!names.includes('zelvo-00000000000000a0') && names.includes('zelvo-00000000000000b0'), names.join(', '));

      server.setDown(true);
      for (const p of [a, b]) await p.page.reload();
      assert.deepEqual([await release(a), await release(b)], ['second', '']);
      await codesWork(a, 455000, 460000);
      await codesWork(b, 465000, 470000);
      await b.close();
      await a.close();
    } finally {
      await server.close();
    }
  });
});
