// The web page in headless Chromium, as a user sees it: the single file from
// file:// and the site from a local server, on a phone's screen and a
// desktop's.
//
//   node page_test.mjs BUILD_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { DESKTOP, PHONE, browserAndSite, firstPress, openPage as openIn } from './browser.mjs';
import { RECEIVE, TRANSMIT, channels, codeOf, placeholder } from './expected_code.mjs';
import { serveFolder } from './static_server.mjs';

const [buildDir, screenshotDir] = process.argv.slice(2).map((p) => path.resolve(p));
const BOX_LIMIT = 32767;

const shared = browserAndSite(path.join(buildDir, 'site'));

const openPage = (url, device) => openIn(shared.browser, url, device);

function expected(khz, kind) {
  return khz === null ? placeholder(kind) : codeOf(khz, kind);
}

const targets = {
  'the single file from file://': () => pathToFileURL(path.join(buildDir, 'zelvo.html')).href,
  'the site from a local server': () => shared.server.url,
};

for (const [target, url] of Object.entries(targets)) {
  describe(target, () => {
    it('opens with the window texts, focus on the button, and codes the defaults at the first Enter', async () => {
      const p = await openPage(url());
      assert.equal(await p.page.title(), 'Zelvo频率代码计算器');
      assert.equal(await p.page.getAttribute('html', 'lang'), 'zh-CN');
      for (const text of ['接收频率', '发射频率']) assert.equal(await p.page.getByText(text, { exact: true }).count(), 1);
      assert.equal(await p.page.getByText('kHz', { exact: true }).count(), 2);
      assert.deepEqual([await p.rx.inputValue(), await p.tx.inputValue()], ['430000', '430000']);
      assert.deepEqual([await p.rxCode.inputValue(), await p.txCode.inputValue()], ['FF*5**0*', 'FF*6**0*']);
      // Every control by its name; the credit lines in pure blue; the entry
      // boxes ask for a number keyboard, the code boxes for none (a tap
      // copies); no box is read-only.
      const controls = await p.page.evaluate(() => Object.fromEntries(
        [...document.querySelectorAll('.client > *')].map((e) => [e.id, [getComputedStyle(e).color, e.inputMode ?? '', e.readOnly ?? false]])));
      const black = 'rgb(0, 0, 0)';
      const blue = 'rgb(0, 0, 255)';
      assert.deepEqual(controls, {
        Command1: [black, '', false],
        Text1: [black, 'decimal', false],
        Text2: [black, 'decimal', false],
        Text3: [black, 'none', false],
        Text4: [black, 'none', false],
        Label1: [black, '', false],
        Label2: [black, '', false],
        Label5: [blue, '', false],
        Label6: [black, '', false],
        Label7: [black, '', false],
        Label8: [blue, '', false],
      });
      await firstPress(p);
      await p.close();
    });

    it('gives for each entry what the library gives', async () => {
      const p = await openPage(url());
      await firstPress(p);
      const cases = [
        // receive entry, its kHz or null for a refusal; transmit likewise
        ['399999', null, '430010', null],
        ['kHz', null, '', null],
        ['４３００００', 430000, '４８４６７５', 484675],
        ['430000kHz', 430000, '430000 kHz', 430000],
        ['430000.5', 430000, '430024.5', null],
        ['427275', 427275, '484675', 484675],
        ['1e400', null, '520000', 520000],
        ['abc430000', null, '-430000', null],
      ];
      for (const [rx, rxKhz, tx, txKhz] of cases) {
        await p.rx.fill(rx);
        await p.tx.fill(tx);
        await p.button.click();
        assert.deepEqual([await p.rxCode.inputValue(), await p.txCode.inputValue()],
          [expected(rxKhz, RECEIVE), expected(txKhz, TRANSMIT)], `${rx} / ${tx}`);
      }
      await p.close();
    });

    it('keeps the first line of a paste, and no more than a box holds', async () => {
      const p = await openPage(url());
      await firstPress(p);
      const mib = 1 << 20;
      const cases = [
        // what is pasted over the whole entry, what the box then holds, its kHz
        ['435000\r\n440000', '435000', 435000],
        ['440000\n', '440000', 440000],
        ['\n435000', '435000', 435000],
        ['\r\n435000', '435000', 435000],
        ['435000\r440000', '435000', 435000],
        [' \n435000', '435000', 435000],
        ['\r\r\n\u3000\t\n 440000 \n435000', ' 440000 ', 440000],
        [`430000${' '.repeat(mib)}`, `430000${' '.repeat(BOX_LIMIT - 6)}`, 430000],
        [`${' '.repeat(mib)}430000`, ' '.repeat(BOX_LIMIT), null],
        [`${'9'.repeat(BOX_LIMIT - 1)}\u{1F4FB}`, '9'.repeat(BOX_LIMIT - 1), null],
      ];
      for (const [pasted, held, khz] of cases) {
        await p.rx.click();
        await p.rx.selectText();
        await p.paste(pasted);
        const value = await p.rx.inputValue();
        assert.equal(value.length, held.length, `${JSON.stringify(pasted.slice(0, 12))}: length`);
        assert.ok(value === held, `${JSON.stringify(pasted.slice(0, 12))}: the box holds what it should`);
        await p.page.keyboard.press('Enter');
        assert.equal(await p.rxCode.inputValue(), expected(khz, RECEIVE));
      }
      // Only blanks: no entry, and the box keeps its own.
      await p.rx.fill('435000');
      await p.rx.selectText();
      await p.paste(' \t\u3000\r\n ');
      assert.equal(await p.rx.inputValue(), '435000');
      // A paste into the middle keeps what is around it.
      await p.rx.fill('43');
      await p.rx.press('End');
      await p.paste('0000\n99');
      assert.equal(await p.rx.inputValue(), '430000');
      // Typing is not restricted to digits, and stops at the box's length.
      await p.rx.fill('');
      await p.rx.pressSequentially('4a3');
      assert.equal(await p.rx.inputValue(), '4a3');
      assert.equal(await p.rx.getAttribute('maxlength'), String(BOX_LIMIT));
      await p.close();
    });

    it('presses the button once for Enter in any box, and output boxes can be typed over', async () => {
      const p = await openPage(url());
      await firstPress(p);
      await p.countPresses();
      const boxes = [p.rx, p.tx, p.rxCode, p.txCode];
      for (const [i, box] of boxes.entries()) {
        await box.click();
        await p.rxCode.fill('typed over');
        await p.txCode.fill('x');
        await box.click();
        await p.page.keyboard.press('Enter');
        assert.equal(await p.presses(), i + 1, `Enter in box ${i + 1}`);
        assert.deepEqual([await p.rxCode.inputValue(), await p.txCode.inputValue()], ['FFC54301', 'FF26CC00']);
      }
      await p.button.focus();
      await p.page.keyboard.press('Enter');
      assert.equal(await p.presses(), boxes.length + 1, 'Enter on the button');
      // Escape changes nothing and presses nothing.
      await p.rx.fill('435000');
      await p.page.keyboard.press('Escape');
      assert.equal(await p.focused(), 'Text1');
      assert.equal(await p.rx.inputValue(), '435000');
      assert.equal(await p.rxCode.inputValue(), 'FFC54301');
      assert.equal(await p.presses(), boxes.length + 1, 'Escape presses nothing');
      await p.close();
    });

    it('goes round the tab order with Tab and with Shift+Tab', async () => {
      const p = await openPage(url(), DESKTOP);
      const round = ['Text1', 'Text2', 'Text3', 'Text4', 'Command1'];
      for (const id of [...round, ...round]) {
        await p.page.keyboard.press('Tab');
        assert.equal(await p.focused(), id, 'Tab');
      }
      const back = ['Text4', 'Text3', 'Text2', 'Text1', 'Command1'];
      for (const id of [...back, ...back]) {
        await p.page.keyboard.press('Shift+Tab');
        assert.equal(await p.focused(), id, 'Shift+Tab');
      }
      // A box reached by Tab has its text selected, so typing replaces it.
      await p.page.keyboard.press('Tab');
      await p.page.keyboard.type('435000');
      await p.page.keyboard.press('Enter');
      assert.equal(await p.rxCode.inputValue(), codeOf(435000, RECEIVE));
      await p.close();
    });
  });
}

// The texts a box must show whole that it does not: every filling of its
// pattern, every digit of an entry box's eight and every channel in
// full-width digits, put in and looked at.
function clippedTexts(page) {
  // Every channel of the band as a Chinese input method types it.
  const fullWidth = [...channels()].map((khz) => String(khz).replace(/[0-9]/g, (d) => String.fromCharCode(0xFF10 + Number(d))));
  return page.evaluate((typed) => {
    const boxes = {
      Text1: [...[...'0123456789'].map((d) => d.repeat(8)), ...typed],
      Text2: [...[...'0123456789'].map((d) => d.repeat(8)), ...typed],
      Text3: [...'0123456789ABCDEF*'].map((d) => `FF${d}5${d}${d}0${d}`),
      Text4: [...'0123456789ABCDEF*'].map((d) => `FF${d}6${d}${d}0${d}`),
    };
    const clipped = [];
    for (const [id, texts] of Object.entries(boxes)) {
      const box = document.getElementById(id);
      const kept = box.value;
      // Each put in as typing would, so that the box sizes its font for it.
      const put = (text) => {
        box.value = text;
        box.dispatchEvent(new Event('input', { bubbles: true }));
      };
      for (const text of texts) {
        put(text);
        if (box.scrollWidth > box.clientWidth) clipped.push(`${id}: ${text} at ${getComputedStyle(box).fontSize}`);
      }
      put(kept);
    }
    return clipped;
  }, fullWidth);
}

describe('the page on a screen', () => {
  for (const [device, settings, width] of [['phone', PHONE, 390], ['desktop', DESKTOP, 624]]) {
    it(`fills the ${device}'s width (at most twice the window) and shows the widest codes whole`, async () => {
      const p = await openPage(targets['the single file from file://'](), settings);
      await firstPress(p);
      await p.rx.fill('427275');
      await p.tx.fill('484675');
      await p.button.click();
      assert.deepEqual([await p.rxCode.inputValue(), await p.txCode.inputValue()], ['FFC5DD0D', 'FF26DD0D']);
      await p.button.focus();
      const box = await p.page.locator('form').boundingBox();
      assert.ok(Math.abs(box.width - width) < 1, `the window is ${box.width} px wide`);
      // Nothing is cut: every control's text fits inside it.
      const cut = await p.page.evaluate(() => [...document.querySelectorAll('.label, .box, .button')]
        .filter((e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight).map((e) => e.id));
      assert.deepEqual(cut, []);
      if (screenshotDir) {
        mkdirSync(screenshotDir, { recursive: true });
        await p.page.screenshot({ path: path.join(screenshotDir, `${device}.png`) });
      }
      assert.deepEqual(await clippedTexts(p.page), []);
      // With a wider face the boxes take a smaller size, and still show
      // every text whole.
      // (Through the style sheet's own rules: the page's policy refuses an
      // added style element.)
      await p.page.evaluate(() => document.styleSheets[0].insertRule('.client .box { letter-spacing: 0.2em }', document.styleSheets[0].cssRules.length));
      await p.page.evaluate(() => window.dispatchEvent(new Event('resize')));
      assert.deepEqual(await clippedTexts(p.page), []);
      await p.close();
    });
  }
});

// A screenshot's pixels: width, height and RGBA bytes, decoded by the
// browser itself.
async function pixelsOf(page, png) {
  return page.evaluate(async (src) => {
    const image = new Image();
    image.src = src;
    await image.decode();
    const g = new OffscreenCanvas(image.naturalWidth, image.naturalHeight).getContext('2d');
    g.drawImage(image, 0, 0);
    return { width: image.naturalWidth, height: image.naturalHeight,
      data: [...g.getImageData(0, 0, image.naturalWidth, image.naturalHeight).data] };
  }, `data:image/png;base64,${png.toString('base64')}`);
}

// WCAG's contrast ratio between the pixels at byte i of two pictures.
function contrastAt(a, b, i) {
  const luminance = (d) => [0.2126, 0.7152, 0.0722].reduce((sum, weight, k) => {
    const v = d[i + k] / 255;
    return sum + weight * (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
  }, 0);
  const [la, lb] = [luminance(a.data), luminance(b.data)];
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

// Where two pictures of one place differ by at least 3:1 (a focus
// indicator's contrast): the area, and how many of its four edges (a band
// two pixels deep, the rounded corners left out) change all along, with no
// gap wider than three pixels.
function focusRing(focused, away) {
  const strong = (x, y) => contrastAt(focused, away, 4 * (y * away.width + x)) >= 3;
  let [left, top, right, bottom] = [Infinity, Infinity, -1, -1];
  for (let y = 0; y < away.height; ++y) {
    for (let x = 0; x < away.width; ++x) {
      if (!strong(x, y)) continue;
      [left, top, right, bottom] = [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
    }
  }
  if (right < 0) return { closedSides: 0 };
  const closed = (first, last, at) => {
    let gap = 0;
    for (let along = first; along <= last; ++along) {
      gap = [0, 1].some((depth) => strong(...at(along, depth))) ? 0 : gap + 1;
      if (gap > 3) return false;
    }
    return true;
  };
  const corner = 6;
  const closedSides = [
    closed(left + corner, right - corner, (x, d) => [x, top + d]),
    closed(left + corner, right - corner, (x, d) => [x, bottom - d]),
    closed(top + corner, bottom - corner, (y, d) => [left + d, y]),
    closed(top + corner, bottom - corner, (y, d) => [right - d, y]),
  ].filter(Boolean).length;
  return { left, top, right, bottom, closedSides };
}

describe('the focus and the entries, as they are seen', () => {
  for (const [device, settings] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    it(`rings the focused button on a ${device}, outside it, at the start and after Tab`, async () => {
      const p = await openPage(targets['the single file from file://'](), settings);
      assert.equal(await p.focused(), 'Command1');
      const button = await p.button.boundingBox();
      // The button and 8 CSS pixels round it.
      const clip = { x: button.x - 8, y: button.y - 8, width: button.width + 16, height: button.height + 16 };
      const scale = settings.deviceScaleFactor ?? 1;
      if (screenshotDir) mkdirSync(screenshotDir, { recursive: true });
      const take = async (name) => pixelsOf(p.page, await p.page.screenshot({
        clip, ...(screenshotDir && name ? { path: path.join(screenshotDir, `${name}-${device}.png`) } : {}),
      }));
      const atStart = await take('button-focused');
      await p.page.keyboard.press('Tab');
      assert.equal(await p.focused(), 'Text1');
      const away = await take('button-not-focused');
      for (let i = 0; i < 4; ++i) await p.page.keyboard.press('Tab');
      assert.equal(await p.focused(), 'Command1');
      const back = await take();
      for (const [when, shown] of [['at the start', atStart], ['after Tab', back]]) {
        const ring = focusRing(shown, away);
        const seen = `${when}: ${JSON.stringify(ring)} in ${away.width}x${away.height}`;
        assert.equal(ring.closedSides, 4, seen);
        // Round the whole button, outside its border, and not clipped.
        assert.ok(ring.left < 8 * scale && ring.top < 8 * scale, seen);
        assert.ok(ring.right >= away.width - 8 * scale && ring.bottom >= away.height - 8 * scale, seen);
        assert.ok(ring.left > 0 && ring.top > 0 && ring.right < away.width - 1 && ring.bottom < away.height - 1, seen);
      }
      await p.close();
    });
  }

  it('draws a typed ASCII entry as a code is drawn, full-width digits alone smaller', async () => {
    const p = await openPage(targets['the single file from file://'](), DESKTOP);
    await firstPress(p);
    await p.page.keyboard.press('Tab');
    await p.page.keyboard.type('430000');
    await p.page.keyboard.press('Enter');
    await p.button.focus();
    // What a box's text inks, inside its border: the grey of its darkest
    // pixel and the rows it takes.
    const inkOf = async (box) => {
      const shown = await pixelsOf(p.page, await box.screenshot());
      let [darkest, top, bottom] = [255, -1, -1];
      for (let y = 2; y < shown.height - 2; ++y) {
        for (let x = 2; x < shown.width - 2; ++x) {
          const i = 4 * (y * shown.width + x);
          const grey = Math.round((shown.data[i] * 11 + shown.data[i + 1] * 16 + shown.data[i + 2] * 5) / 32);
          if (grey === 255) continue;
          darkest = Math.min(darkest, grey);
          if (top < 0) top = y;
          bottom = y;
        }
      }
      return { darkest, rows: top < 0 ? 0 : bottom - top + 1 };
    };
    const size = (box) => box.evaluate((e) => parseFloat(getComputedStyle(e).fontSize));
    assert.equal(await p.rxCode.inputValue(), 'FFC54301');
    const typed = await inkOf(p.rx);
    const coded = await inkOf(p.rxCode);
    const seen = `entry ${JSON.stringify(typed)} at ${await size(p.rx)} px, code ${JSON.stringify(coded)} at ${await size(p.rxCode)} px`;
    assert.ok(typed.darkest <= coded.darkest + 24, seen);
    assert.ok(typed.rows >= coded.rows, seen);
    // At the page's own size for the box, set by no rule of the script.
    assert.equal(await p.rx.evaluate((e) => e.style.fontSize), '', seen);
    // Six full-width digits, as an input method commits them, take a
    // smaller size where they must, and the box is its own size again
    // once they are gone.
    const own = await size(p.rx);
    await p.rx.focus();
    await p.page.keyboard.press('Control+A');
    await p.page.keyboard.insertText('４８４６７５');
    const fullWidth = await size(p.rx);
    assert.ok(fullWidth <= own, `${fullWidth} px for full-width digits, ${own} px for ASCII`);
    assert.ok(await p.rx.evaluate((e) => e.scrollWidth <= e.clientWidth), `full-width digits cut at ${fullWidth} px`);
    await p.page.keyboard.press('Control+A');
    await p.page.keyboard.insertText('430000');
    assert.equal(await size(p.rx), own);
    await p.close();
  });
});

// Each control's box on the page, by id, in CSS pixels, with its text's
// size and whether its text is cut.
function controlBoxes(page) {
  return page.evaluate(() => Object.fromEntries([...document.querySelectorAll('.client > *')].map((e) => {
    const r = e.getBoundingClientRect();
    return [e.id, {
      left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
      font: parseFloat(getComputedStyle(e).fontSize), cut: e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight,
    }];
  })));
}

describe('a phone held on its side', () => {
  // Held sideways, a phone keeps every box a finger high: the window as
  // wide as the screen where that is wide enough, the portrait
  // arrangement where it is not.
  for (const [width, height] of [[844, 390], [740, 360], [568, 320]]) {
    it(`on a phone on its side, ${width} px wide, keeps every box and the button a finger's size`, async () => {
      const p = await openPage(targets['the single file from file://'](), { ...PHONE, viewport: { width, height } });
      const boxes = await controlBoxes(p.page);
      for (const id of ['Text1', 'Text2', 'Text3', 'Text4', 'Command1']) {
        assert.ok(boxes[id].height >= 44, `${id} is ${boxes[id].height} px high`);
        assert.ok(boxes[id].left >= 0 && boxes[id].right <= width, `${id} lies across the screen's edge`);
      }
      const scroll = await p.page.evaluate(() => document.scrollingElement.scrollWidth);
      assert.ok(scroll <= width, `the page scrolls sideways (${scroll} px)`);
      await p.close();
    });
  }
});

describe('the portrait arrangement on a phone held upright', () => {
  for (const [width, height] of [[320, 568], [360, 740], [390, 844], [412, 915]]) {
    it(`at ${width} px wide: every box and the button a finger's size, text of 16 px or more, nothing cut`, async () => {
      const p = await openPage(targets['the single file from file://'](), { ...PHONE, viewport: { width, height } });
      await firstPress(p);
      await p.rx.fill('427275');
      await p.tx.fill('484675');
      await p.button.click();
      await p.button.focus();
      const boxes = await controlBoxes(p.page);
      for (const id of ['Text1', 'Text2', 'Text3', 'Text4', 'Command1']) {
        assert.ok(boxes[id].height >= 44, `${id} is ${boxes[id].height} px high`);
        assert.ok(boxes[id].font >= 16, `${id}'s text is ${boxes[id].font} px`);
      }
      for (const [id, b] of Object.entries(boxes)) {
        assert.ok(!b.cut, `${id} is cut`);
        assert.ok(b.left >= 0 && b.right <= width, `${id} lies across the screen's edge`);
      }
      assert.deepEqual(await clippedTexts(p.page), []);
      const scroll = await p.page.evaluate(() => document.scrollingElement.scrollWidth);
      assert.ok(scroll <= width, `the page scrolls sideways (${scroll} px)`);
      // The receive column above the transmit column, each entry above its
      // code, then the button; each unit beside its entry.
      const downwards = ['Label1', 'Text1', 'Text3', 'Label2', 'Text2', 'Text4', 'Command1', 'Label5', 'Label8'];
      for (let i = 1; i < downwards.length; ++i) {
        assert.ok(boxes[downwards[i - 1]].bottom <= boxes[downwards[i]].top, `${downwards[i - 1]} above ${downwards[i]}`);
      }
      for (const [unit, entry] of [['Label6', 'Text1'], ['Label7', 'Text2']]) {
        assert.ok(boxes[unit].left >= boxes[entry].right && boxes[unit].top >= boxes[entry].top &&
          boxes[unit].bottom <= boxes[entry].bottom, `${unit} beside ${entry}`);
      }
      if (screenshotDir) {
        mkdirSync(screenshotDir, { recursive: true });
        await p.page.screenshot({ path: path.join(screenshotDir, `portrait-${width}.png`) });
      }
      // The same tab order and binding as the window.
      await p.button.focus();
      for (const id of ['Text1', 'Text2', 'Text3', 'Text4', 'Command1']) {
        await p.page.keyboard.press('Tab');
        assert.equal(await p.focused(), id, 'Tab');
      }
      await p.rx.fill('435000');
      await p.tx.fill('440000');
      await p.button.tap();
      assert.deepEqual([await p.rxCode.inputValue(), await p.txCode.inputValue()],
        [codeOf(435000, RECEIVE), codeOf(440000, TRANSMIT)]);
      await p.close();
    });
  }

  for (const [device, settings] of [['a phone on its side', { ...PHONE, viewport: { width: 844, height: 390 } }],
    ['a narrow desktop window', { viewport: { width: 760, height: 500 } }], ['a desktop', DESKTOP]]) {
    it(`is not used on ${device}, which keeps the window`, async () => {
      const p = await openPage(targets['the single file from file://'](), settings);
      const boxes = await controlBoxes(p.page);
      // The two columns side by side, as the form's window has them.
      assert.equal(boxes.Text1.top, boxes.Text2.top);
      assert.ok(boxes.Text1.right < boxes.Text2.left);
      const client = await p.page.locator('.client').boundingBox();
      assert.ok(Math.abs(client.width / client.height - 4680 / 2145) < 0.01, 'the window\'s client area');
      await p.close();
    });
  }
});

describe('the site offline', () => {
  it('still works after the server has gone and the page is reloaded', async () => {
    const own = await serveFolder(path.join(buildDir, 'site'));
    const p = await openPage(own.url);
    await p.page.evaluate(() => navigator.serviceWorker.ready);
    // The worker takes charge of the page it was installed from.
    await p.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    // Every file of the site is cached, but the worker, which the browser
    // keeps itself, and the host's _headers.
    const cached = await p.page.evaluate(async () => {
      const cache = await caches.open((await caches.keys()).find((name) => name.startsWith('zelvo-')));
      return (await cache.keys()).map((request) => new URL(request.url).pathname);
    });
    const site = readdirSync(path.join(buildDir, 'site')).filter((name) => name !== 'service-worker.js' && name !== '_headers');
    assert.deepEqual(cached.sort(), ['/', ...site.map((name) => `/${name}`)].sort());
    await firstPress(p);
    await own.close();
    await p.page.reload();
    await p.rx.fill('435000');
    await p.tx.fill('440000');
    await p.page.keyboard.press('Enter');
    await p.page.waitForFunction(() => document.getElementById('Text4').value !== 'FF*6**0*');
    assert.deepEqual([await p.rxCode.inputValue(), await p.txCode.inputValue()],
      [codeOf(435000, RECEIVE), codeOf(440000, TRANSMIT)]);
    // The icons the manifest names came from the cache as well.
    const icons = await p.page.evaluate(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      return Promise.all(manifest.icons.map(async (icon) => {
        const image = new Image();
        image.src = icon.src;
        await image.decode();
        return [icon.sizes, `${image.naturalWidth}x${image.naturalHeight}`, manifest.display];
      }));
    });
    assert.deepEqual(icons, [['192x192', '192x192', 'standalone'], ['512x512', '512x512', 'standalone'],
      ['512x512', '512x512', 'standalone']]);
    await p.close();
  });
});

describe('the site\'s icons', () => {
  it('are the files draw_icon.py drew, byte for byte, in the site and the single file', async () => {
    const drawn = (name) => readFileSync(fileURLToPath(new URL(`../../window/icon/${name}`, import.meta.url)));
    const served = [['icon-32.png', 'zelvo.png'], ['icon-192.png', 'zelvo-192.png'], ['icon-512.png', 'zelvo-512.png'],
      ['icon-maskable-512.png', 'zelvo-maskable-512.png']];
    const differ = served.filter(([name, file]) => !readFileSync(path.join(buildDir, 'site', name)).equals(drawn(file)));
    assert.deepEqual(differ, []);
    // The single file carries the 32 px one inside, as the tab's icon and
    // the caption's picture.
    const p = await openPage(targets['the single file from file://'](), DESKTOP);
    const inside = await p.page.evaluate(() => [document.querySelector('link[rel="icon"]').href, document.querySelector('img.icon').src]);
    const url = `data:image/png;base64,${drawn('zelvo.png').toString('base64')}`;
    assert.deepEqual(inside, [url, url]);
    await p.close();
  });

  it('are the window\'s icon, pixel for pixel, at 32, 192 and 512 px', async () => {
    // The icon as drawn for the desktop, decoded by the browser, against
    // the site's sizes sampled back to it.
    const drawn = readFileSync(fileURLToPath(new URL('../../window/icon/zelvo.png', import.meta.url)));
    const p = await openPage(shared.server.url, DESKTOP);
    const mismatches = await p.page.evaluate(async (drawnBytes) => {
      // A site file by its name, or bytes, decoded as they are (the site's
      // policy loads no image but its own files).
      const pixels = async (src) => {
        const image = typeof src === 'string' ? new Image() : await createImageBitmap(new Blob([new Uint8Array(src)]));
        if (typeof src === 'string') {
          image.src = src;
          await image.decode();
        }
        const canvas = new OffscreenCanvas(image.width, image.height);
        const g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        return { size: image.width, data: g.getImageData(0, 0, image.width, image.height).data };
      };
      const source = await pixels(drawnBytes);
      const found = [];
      for (const name of ['icon-32.png', 'icon-192.png', 'icon-512.png']) {
        const icon = await pixels(name);
        let wrong = 0;
        for (let y = 0; y < icon.size; ++y) {
          for (let x = 0; x < icon.size; ++x) {
            const i = 4 * (y * icon.size + x);
            const j = 4 * (Math.floor(y * source.size / icon.size) * source.size + Math.floor(x * source.size / icon.size));
            const alpha = icon.data[i + 3];
            const same = alpha === source.data[j + 3] &&
              (alpha === 0 || [0, 1, 2].every((k) => icon.data[i + k] === source.data[j + k]));
            if (!same) ++wrong;
          }
        }
        found.push([name, icon.size, wrong]);
      }
      return found;
    }, [...drawn]);
    assert.deepEqual(mismatches, [['icon-32.png', 32, 0], ['icon-192.png', 192, 0], ['icon-512.png', 512, 0]]);
    await p.close();
  });
});
