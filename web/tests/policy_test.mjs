// The page's Content-Security-Policy, in both forms: it names exactly the
// page's own inline script and style sheet (their digests taken here, from
// the text the browser parsed), allows nothing inline beyond them, holds
// while the page is used all through, and refuses a script put in. The
// other tests run under it as well: openPage reports every breach as a
// fault, an update taken included (update_test). Both manuals give the
// header a host sends, as the writer writes it in site/_headers, which the
// tests' server sends with the site's files, so that both hold at once.
//
//   node policy_test.mjs BUILD_DIR MANUAL...
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { DESKTOP, browserAndSite, firstPress, openPage } from './browser.mjs';
import { commandLineCases } from './command_line_cases.mjs';
import { serveFolder } from './static_server.mjs';

const [buildDir, ...manuals] = process.argv.slice(2).map((p) => path.resolve(p));
const shared = browserAndSite(path.join(buildDir, 'site'));
const forms = {
  'the single file': () => pathToFileURL(path.join(buildDir, 'zelvo.html')).href,
  'the site': () => shared.server.url,
};
const chirp = commandLineCases().find((c) => c.name === 'csv_chirp');

// The policy as directives: name -> sources.
const directives = (policy) => Object.fromEntries(policy.split(';').map((d) => d.trim().split(/\s+/))
  .map(([name, ...sources]) => [name, sources]));
const digest = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

// The page's policy, and its inline script and style sheet as parsed.
const pageParts = (p) => p.page.evaluate(() => ({
  policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
  scripts: [...document.querySelectorAll('script:not([type])')].map((s) => s.textContent),
  styles: [...document.querySelectorAll('style')].map((s) => s.textContent),
  first: document.head.firstElementChild.nextElementSibling.getAttribute('http-equiv'),
}));

for (const [form, url] of Object.entries(forms)) {
  describe(`the policy of ${form}`, () => {
    it('names the page\'s own script and style sheet and allows nothing else inline', async () => {
      const p = await openPage(shared.browser, url());
      const { policy, scripts, styles, first } = await pageParts(p);
      assert.equal(first, 'Content-Security-Policy', 'stated before anything it governs');
      const d = directives(policy);
      assert.deepEqual(d['default-src'], ["'none'"]);
      assert.deepEqual(d['script-src'], [...scripts.map(digest), "'wasm-unsafe-eval'"]);
      assert.deepEqual(d['style-src'], styles.map(digest));
      for (const name of ['base-uri', 'form-action', 'object-src']) assert.deepEqual(d[name], ["'none'"], name);
      assert.deepEqual(d['img-src'], [form === 'the site' ? "'self'" : 'data:']);
      // The single file connects to nothing.
      if (form === 'the single file') assert.equal(d['connect-src'], undefined);
      // No 'unsafe-inline', 'unsafe-eval', wildcard or other host.
      const allowed = (source) => ["'none'", "'self'", "'wasm-unsafe-eval'", 'data:'].includes(source) || /^'sha256-/.test(source);
      // A worker may be made from a blob: URL (the list coder, from the
      // page's own script), and nothing else may.
      assert.deepEqual(d['worker-src'].filter((source) => !allowed(source)), ['blob:']);
      assert.deepEqual(Object.entries(d).flatMap(([name, sources]) => sources.filter((source) => !allowed(source) && !(name === 'worker-src' && source === 'blob:'))), [], policy);
      await p.close();
    });

    it('holds while the page is used: a press, a list opened, saved and printed, codes read back', async () => {
      const p = await openPage(shared.browser, url(), DESKTOP);
      if (form === 'the site') await p.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await firstPress(p);
      await p.page.locator('#list-file').setInputFiles({ name: 'chirp.csv', mimeType: 'text/csv', buffer: chirp.list });
      await p.page.locator('#list-actions').waitFor({ state: 'visible' });
      const [download] = await Promise.all([p.page.waitForEvent('download'), p.page.locator('#list-save').click()]);
      assert.deepEqual(readFileSync(await download.path()), chirp.stdout);
      await p.page.emulateMedia({ media: 'print' });
      await p.page.pdf();
      await p.page.emulateMedia({ media: 'screen' });
      await p.page.locator('#code-text').fill('FFC54301 FF26CC00');
      await p.page.waitForFunction(() => document.querySelectorAll('#code-read li').length === 2);
      assert.deepEqual(p.faults, [], 'no breach of the policy, nor any other fault');
      await p.close();
    });

    it('refuses a script put into the page, as an element or as an attribute', async () => {
      const p = await openPage(shared.browser, url());
      await assert.rejects(p.page.addScriptTag({ content: 'window.zelvoInjected = true;' }), /Content Security Policy/);
      await p.page.evaluate(() => document.body.insertAdjacentHTML('beforeend',
        '<img src="data:," alt="" onerror="window.zelvoInjected = true">'));
      await p.page.waitForFunction(() => document.querySelector('img[onerror]').complete);
      assert.equal(await p.page.evaluate(() => window.zelvoInjected), undefined);
      // Both refusals were reported (on the site by the header's policy as
      // well as the page's own).
      const breaches = p.faults.map((f) => /^console: Content Security Policy violation: (script-src-\S+)/.exec(f)?.[1])
        .filter(Boolean);
      assert.deepEqual([...new Set(breaches)].sort(), ['script-src-attr', 'script-src-elem'], p.faults.join('\n'));
      p.faults.length = 0;
      await p.close();
    });
  });
}

describe('the header a host sends', () => {
  it('is the site\'s own policy and frame-ancestors \'none\', as the manuals give it', async () => {
    const headers = readFileSync(path.join(buildDir, 'site', '_headers'), 'utf8');
    const [, header] = /^\/\*\n {2}Content-Security-Policy: (.*)\n$/.exec(headers) ?? [];
    assert.ok(header, headers);
    const p = await openPage(shared.browser, shared.server.url);
    const { policy } = await pageParts(p);
    await p.close();
    assert.equal(header, `${policy}; frame-ancestors 'none'`);
    const shown = header.replace(/'sha256-[A-Za-z0-9+/]+=*'/g, "'sha256-…'");
    assert.ok(manuals.length > 0);
    for (const manual of manuals) {
      assert.ok(readFileSync(manual, 'utf8').includes(`    Content-Security-Policy: ${shown}\n`), `${manual}: ${shown}`);
    }
  });

  it('keeps the site out of another site\'s frame', async () => {
    const folder = mkdtempSync(path.join(os.tmpdir(), 'zelvo-frame-'));
    writeFileSync(path.join(folder, 'index.html'), `<!DOCTYPE html><iframe src="${shared.server.url}"></iframe>`);
    const other = await serveFolder(folder);
    const context = await shared.browser.newContext();
    try {
      const page = await context.newPage();
      const said = [];
      page.on('console', (m) => said.push(m.text()));
      await page.goto(other.url);
      await page.locator('iframe').waitFor();
      await page.waitForFunction(() => document.querySelector('iframe').contentWindow !== null);
      const framed = page.frames().find((f) => f !== page.mainFrame());
      await framed.waitForLoadState();
      assert.ok(said.some((text) => text.includes("frame-ancestors 'none'")), said.join('\n'));
      assert.equal(await framed.$('#Command1'), null, 'nothing of the calculator in the frame');
    } finally {
      await context.close();
      await other.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
