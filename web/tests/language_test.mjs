// The words below the window in the reader's language: Chinese or English,
// as the browser's languages ask (the first Chinese or English one wins,
// one of neither gives English, none Chinese); the window's own words
// always as written. In English the lists, their problems, the summary,
// the buttons, the print sheet and the codes read back are English, and
// the sections say so to a screen reader; in Chinese the page is as its
// markup writes it.
//
//   node language_test.mjs BUILD_DIR
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { DESKTOP, PHONE, browserAndSite, openGoneList, openPage } from './browser.mjs';
import { commandLineCases } from './command_line_cases.mjs';
import { pdfPages } from './pdf_text.mjs';

const [buildDir] = process.argv.slice(2).map((p) => path.resolve(p));
const shared = browserAndSite(path.join(buildDir, 'site'));
const forms = {
  'the single file': () => pathToFileURL(path.join(buildDir, 'zelvo.html')).href,
  'the site': () => shared.server.url,
};
const written = readFileSync(path.join(buildDir, 'zelvo.html'), 'utf8');
const chirp = commandLineCases().find((c) => c.name === 'csv_chirp');
const chirpInEnglish = commandLineCases().find((c) => c.name === 'csv_chirp_en');
const han = /[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]/;

// A page whose browser asks for the languages given: by Playwright's
// locale (what Chromium is set to), or, for lists it cannot set (none, or
// several), by navigator.languages itself.
async function pageIn(url, languages, device = DESKTOP) {
  const context = await shared.browser.newContext({ ...device, locale: typeof languages === 'string' ? languages : 'zh-CN' });
  if (typeof languages !== 'string') {
    await context.addInitScript((tags) => Object.defineProperty(Navigator.prototype, 'languages', { get: () => tags }), languages);
  }
  const p = await openPage(shared.browser, url, device, context);
  return { ...p, async close() { await p.close(); await context.close(); } };
}

// Types codes into the box and waits for as many answers, the language
// chosen by then.
async function readBack(p, text, count) {
  await p.page.locator('#code-text').fill(text);
  await p.page.waitForFunction((n) => document.querySelectorAll('#code-read li').length === n, count);
  return p.page.evaluate(() => [...document.querySelectorAll('#code-read li')].map((li) => li.textContent));
}

async function openList(p, name, bytes) {
  const before = await p.page.locator('#list-said').textContent();
  await p.page.locator('#list-file').setInputFiles({ name, mimeType: 'text/csv', buffer: bytes });
  await p.page.waitForFunction((b) => document.getElementById('list-said').textContent !== b, before);
  return p.page.locator('#list-said').textContent();
}

// Each text of the window and of the two sections (text nodes and names),
// and each section's language, in the page as it stands or in the markup
// as the writer wrote it, parsed with no script run; what the script says
// of a list (its summary, its progress) and of codes apart.
const texts = (p, markup) => p.page.evaluate((html) => {
  const doc = html === null ? document : new DOMParser().parseFromString(html, 'text/html');
  const of = (root) => {
    const found = [];
    const walker = doc.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) if (n.parentElement.closest('#code-read, #list-said, .list-working') === null) found.push(n.data);
    for (const e of root.querySelectorAll('[aria-label]')) found.push(`aria-label ${e.getAttribute('aria-label')}`);
    return found;
  };
  const section = (id) => ({ lang: doc.getElementById(id).lang, texts: of(doc.getElementById(id)) });
  return { window: of(doc.querySelector('form')), lists: section('lists'), codes: section('codes') };
}, markup);

describe('the words below the window', () => {
  // What the browser asks for, and the language it gets.
  const table = [
    ['en-US', 'en'],
    ['zh-CN', 'zh'],
    [[], 'zh'],
    [['fr-FR', 'de'], 'en'],
    [['fr', 'zh-TW', 'en'], 'zh'],
    [['en-GB', 'zh-CN'], 'en'],
    [['ja', 'zh-Hant-HK'], 'zh'],
  ];
  for (const [languages, expected] of table) {
    it(`are in ${expected === 'en' ? 'English' : 'Chinese'} for a browser asking for ${JSON.stringify(languages)}`, async () => {
      const p = await pageIn(forms['the single file'](), languages);
      await readBack(p, 'FFC54301', 1);
      const shown = await texts(p, null);
      const markup = await texts(p, written);
      // The window is never changed.
      assert.deepEqual(shown.window, markup.window);
      if (expected === 'zh') {
        assert.deepEqual(shown, markup);
      } else {
        for (const id of ['lists', 'codes']) {
          assert.equal(shown[id].lang, 'en', id);
          assert.equal(shown[id].texts.length, markup[id].texts.length, id);
          for (const t of shown[id].texts) assert.ok(!han.test(t), `${id}: ${t}`);
        }
        assert.ok(shown.lists.texts.includes('Channel lists') && shown.codes.texts.includes('Frequencies from codes'));
        // The progress and its stop, put in by the script while a list is coded.
        const working = await p.page.locator('.list-working').evaluate((e) => [e.textContent, e.querySelector('button').textContent]);
        assert.deepEqual(working.map((t) => han.test(t)), [false, false], working.join(' | '));
      }
      await p.close();
    });
  }

  it('read codes back in English as zelvo-code decode says them, on a phone', async () => {
    const decodeCase = commandLineCases().find((c) => c.name === 'decode_codes_en');
    const codes = decodeCase.args.slice(1);
    const stdout = decodeCase.stdout.toString().split('\n');
    const faults = decodeCase.stderr.toString().split('\n').filter((l) => l !== '');
    const expected = codes.map((code, i) => (stdout[i] === '' ? faults.shift() : `${code}: ${stdout[i]}`));
    const p = await pageIn(forms['the single file'](), 'en-US', PHONE);
    assert.deepEqual(await readBack(p, codes.join('\n'), codes.length), expected);
    await p.close();
  });

  for (const [form, url] of Object.entries(forms)) {
    it(`say a list's summary, problems, buttons and sheet in English, on ${form}`, async () => {
      const p = await pageIn(url(), 'en-US', PHONE);
      const said = await openList(p, 'chirp.csv', chirp.list);
      const rows = await p.page.evaluate(() => [...document.querySelectorAll('#list-table tbody tr')].map((tr) => ({
        refused: tr.classList.contains('refused'),
        why: tr.lastChild.firstChild.textContent,
      })));
      // The command line in English says each problem of a row on a line
      // of its own.
      const refused = rows.filter((r) => r.refused);
      assert.equal(said, `chirp.csv: ${rows.length} rows, ${refused.length} with problems`);
      assert.deepEqual(refused.flatMap((r) => r.why.split('\n')),
        chirpInEnglish.stderr.toString().split('\n').filter((l) => l !== ''));
      const named = await p.page.evaluate(() => ({
        column: document.querySelector('#list-table th.why').textContent,
        more: document.querySelector('#list-table button.more').getAttribute('aria-label'),
        shown: getComputedStyle(document.querySelector('#list-table button.more'), '::before').content,
        boxes: [...document.querySelectorAll('#print-columns label')].map((l) => l.textContent.trim()).at(-1),
      }));
      assert.deepEqual(named, { column: 'Problem', more: 'Other columns', shown: '"Other columns ▾"', boxes: 'Problem' });
      const [download] = await Promise.all([p.page.waitForEvent('download'), p.page.getByRole('button', { name: 'Save the coded list' }).click()]);
      assert.equal(download.suggestedFilename(), 'chirp-codes.csv');
      const sheet = pdfPages(await p.page.pdf({ preferCSSPageSize: true }));
      sheet.forEach((s, i) => assert.ok(s.join('').includes(`page ${i + 1} of ${sheet.length}`), s.join('').slice(0, 60)));
      // Refused whole, and a file that cannot be read.
      const refusedWhole = await openList(p, 'bad.csv', Buffer.from('a,b\n1,2\n'));
      assert.match(refusedWhole, /^bad\.csv: line 1: /);
      await openGoneList(p.page);
      await p.page.waitForFunction((b) => document.getElementById('list-said').textContent !== b, refusedWhole);
      assert.equal(await p.page.locator('#list-said').textContent(),
        'gone.csv: this file could not be read or coded (it is too large, or would not open)');
      await p.close();
    });
  }
});
