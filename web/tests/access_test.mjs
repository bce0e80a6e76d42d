// The page for people who hear it or install it: axe-core's checks, what a
// screen reader is told after a press, the landmarks and tab order it walks,
// Chromium's own installability check, and one tap to copy a code.
//
//   node access_test.mjs BUILD_DIR
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { DESKTOP, PHONE, axeViolations, browserAndSite, firstPress, launchProfile, openPage } from './browser.mjs';
import { RECEIVE, TRANSMIT, codeOf, placeholder } from './expected_code.mjs';

const buildDir = path.resolve(process.argv[2]);

const shared = browserAndSite(path.join(buildDir, 'site'));

const targets = {
  'the single file': () => pathToFileURL(path.join(buildDir, 'zelvo.html')).href,
  'the site': () => shared.server.url,
};


// What the live region holds once it has settled after a press.
async function said(p) {
  await p.page.waitForFunction(() => document.getElementById('said').textContent !== '');
  return p.page.locator('#said').textContent();
}

for (const [target, url] of Object.entries(targets)) {
  describe(target, () => {
    for (const [device, settings] of [['phone', PHONE], ['desktop', DESKTOP]]) {
      it(`has no axe-core violation on a ${device}, before and after a press`, async () => {
        const p = await openPage(shared.browser, url(), settings);
        assert.deepEqual(await axeViolations(p.page), [], 'before');
        await firstPress(p);
        await said(p);
        assert.deepEqual(await axeViolations(p.page), [], 'after');
        await p.close();
      });
    }

    for (const [device, settings] of [['phone', PHONE], ['desktop', DESKTOP]]) {
      it(`has no axe-core violation in English on a ${device}, with a list shown and codes read back`, async () => {
        const p = await openPage(shared.browser, url(), { ...settings, locale: 'en-US' });
        await p.page.locator('#code-text').fill('FFC54301 FF26CC0');
        await p.page.waitForFunction(() => document.querySelectorAll('#code-read li').length === 2);
        await p.page.locator('#list-file').setInputFiles({ name: 'a.csv', mimeType: 'text/csv', buffer: Buffer.from('name,rx,tx\nA,430000,399000\n') });
        await p.page.waitForFunction(() => document.querySelector('#list-table tbody tr'));
        assert.deepEqual(await p.page.evaluate(() => [document.documentElement.lang, document.getElementById('lists').lang,
          document.getElementById('codes').lang]), ['zh-CN', 'en', 'en']);
        assert.deepEqual(await axeViolations(p.page), []);
        await p.close();
      });
    }

    it('is one main landmark whose document order is the tab order, with no positive tabindex', async () => {
      const p = await openPage(shared.browser, url(), DESKTOP);
      const found = await p.page.evaluate(() => ({
        mains: document.querySelectorAll('main, [role="main"]').length,
        positive: [...document.querySelectorAll('[tabindex]')].filter((e) => e.tabIndex > 0).map((e) => e.id),
        focusable: [...document.querySelectorAll('main input, main button:not([hidden])')].map((e) => e.id),
      }));
      assert.deepEqual(found, {
        mains: 1,
        positive: [],
        focusable: ['Command1', 'Text1', 'Text2', 'Text3', 'Text4', 'list-file', 'list-save', 'list-print'],
      });
      await p.close();
    });

    it('leaves the window\'s own Tab round for the lists and the codes with F6, and comes back with it', async () => {
      const p = await openPage(shared.browser, url(), DESKTOP);
      assert.equal(await p.focused(), 'Command1');
      const round = [];
      for (let i = 0; i < 3; ++i) {
        await p.page.keyboard.press('F6');
        round.push(await p.focused());
      }
      assert.deepEqual(round, ['list-file', 'code-text', 'Command1']);
      await p.page.keyboard.press('Shift+F6');
      assert.equal(await p.focused(), 'code-text');
      await p.close();
    });

    it('gives the drop and F6 hints only where there is a mouse and a keyboard', async () => {
      for (const [device, shown] of [[DESKTOP, true], [PHONE, false]]) {
        const p = await openPage(shared.browser, url(), device);
        const hints = await p.page.locator('.desktop-hint').evaluateAll((all) => all.map((e) => e.checkVisibility()));
        assert.deepEqual(hints, [shown, shown], JSON.stringify(device));
        await p.close();
      }
    });

    it('tells a screen reader both codes after each press, and why an entry was refused, politely', async () => {
      const p = await openPage(shared.browser, url());
      const region = p.page.locator('#said');
      assert.equal(await region.getAttribute('role'), 'status');
      assert.equal(await region.evaluate((e) => e.getBoundingClientRect().width <= 1 && e.getBoundingClientRect().height <= 1), true,
        'the region is out of sight');
      await firstPress(p);
      assert.equal(await said(p), `接收频率代码 ${codeOf(430000, RECEIVE)}。发射频率代码 ${codeOf(430000, TRANSMIT)}`);
      await p.rx.fill('399999');
      await p.tx.fill('440000');
      await p.page.keyboard.press('Enter');
      await p.page.waitForFunction(() => document.getElementById('said').textContent.includes('FF*5**0*'));
      // With why the entry was refused, in the command line's words.
      assert.equal(await said(p), `接收频率代码 ${placeholder(RECEIVE)}：接收频率 399999 kHz 不在 400000–520000 kHz 的频段内。` +
        `发射频率代码 ${codeOf(440000, TRANSMIT)}`);
      await p.close();
    });

    it('selects a whole code at a tap, with the keyboard kept closed, and the box still typed in', async () => {
      const p = await openPage(shared.browser, url());
      await firstPress(p);
      for (const [box, code] of [[p.rxCode, 'FFC54301'], [p.txCode, 'FF26CC00']]) {
        await box.tap();
        const state = await box.evaluate((e) => [e.inputMode, e.selectionStart, e.selectionEnd, e.readOnly, document.activeElement === e]);
        assert.deepEqual(state, ['none', 0, code.length, false, true], code);
        await p.page.keyboard.type('x');
        assert.equal(await box.inputValue(), 'x', 'what is typed replaces the selected code');
      }
      await p.close();
    });
  });
}

describe('the site as an app', () => {
  it('has a theme colour, a description and a maskable icon', async () => {
    const p = await openPage(shared.browser, shared.server.url);
    await p.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const head = await p.page.evaluate(() => ({
      theme: document.querySelector('meta[name="theme-color"]')?.content,
      description: document.querySelector('meta[name="description"]')?.content ?? '',
    }));
    const manifest = await p.page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(head.theme, manifest.theme_color);
    assert.ok(head.description.length > 20 && head.description === manifest.description, 'a description, the same in both');
    // The maskable icon is opaque, and all of the icon's own pixels lie in
    // the middle circle that every mask keeps.
    const maskable = manifest.icons.find((icon) => icon.purpose === 'maskable');
    const outside = await p.page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const size = image.naturalWidth;
      const g = new OffscreenCanvas(size, size).getContext('2d');
      g.drawImage(image, 0, 0);
      const data = g.getImageData(0, 0, size, size).data;
      const corner = data.slice(0, 4).join();
      let clear = 0;
      let beyond = 0;
      for (let y = 0; y < size; ++y) {
        for (let x = 0; x < size; ++x) {
          const i = 4 * (y * size + x);
          if (data[i + 3] !== 255) ++clear;
          const r = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2);
          if (r > 0.4 * size && data.slice(i, i + 4).join() !== corner) ++beyond;
        }
      }
      return { size, clear, beyond };
    }, maskable.src);
    assert.deepEqual(outside, { size: 512, clear: 0, beyond: 0 });
    await p.close();
  });

  it('is found installable by Chromium', async () => {
    const profile = mkdtempSync(path.join(os.tmpdir(), 'zelvo-profile-'));
    const context = await launchProfile(profile, PHONE);
    try {
      const page = context.pages()[0] ?? await context.newPage();
      await page.goto(shared.server.url);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });
});
