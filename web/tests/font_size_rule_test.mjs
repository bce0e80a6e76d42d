// The page's font-size rule against the form's: the script's restatement,
// run in the page, picks the size the form's own rule, built as a module of
// its own, picks for the same widths.
//
//   node font_size_rule_test.mjs BUILD_DIR RULE.wasm
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { DESKTOP, launchBrowser, openPage } from './browser.mjs';

const [buildDir, ruleFile] = process.argv.slice(2).map((p) => path.resolve(p));

// Widths of a box's widest text by size: each a way a face may grow.
const FACES = {
  // in proportion, as an outline face
  proportional: (s) => Math.round(s * 5.3),
  // hinted: whole pixels, some sizes a step wider than the next
  hinted: (s) => Math.floor(s * 5.3 + 0.5) + (s % 3 === 0 ? 2 : 0),
  // a bitmap face: the same width over runs of sizes
  stepped: (s) => 12 * Math.ceil(s / 4) * 4,
  // wider at a smaller size, as a face's hinting can make it
  uneven: (s) => 60 + ((s * 7) % 11) * 3,
};

// Widths of the entry box's two whole texts' widest fillings by size, eight
// ASCII digits and six full-width ones, each in a face of its own.
const ENTRY_FACES = {
  even: [(s) => Math.round(s * 4.6), (s) => Math.round(s * 6.1)],
  hinted: [FACES.hinted, (s) => Math.floor(s * 6.4) + (s % 4 === 0 ? 3 : 0)],
  uneven: [(s) => 40 + ((s * 5) % 9) * 4, FACES.uneven],
};

let rule;
let browser;
before(async () => {
  let face = FACES.proportional;
  let entryFace = ENTRY_FACES.even;
  // The C library's file calls, which the rule never makes.
  const unused = () => { throw new Error('the rule module touched a file'); };
  const imports = {
    rule: { width_at: (s) => face(s), whole_width_at: (whole, s) => entryFace[whole](s) },
    wasi_snapshot_preview1: { fd_close: unused, fd_seek: unused, fd_write: unused },
  };
  const { instance } = await WebAssembly.instantiate(readFileSync(ruleFile), imports);
  instance.exports._initialize();
  rule = {
    smallest: instance.exports.smallest_box_font_pixels(),
    size: (faceName, size, room) => {
      face = FACES[faceName];
      return instance.exports.box_font_size(size, room);
    },
    textSize: (faceName, text, size, room) => {
      entryFace = ENTRY_FACES[faceName];
      const units = new Uint16Array(instance.exports.memory.buffer, instance.exports.text_buffer(), 64);
      for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
      return instance.exports.text_font_size(size, room, text.length);
    },
  };
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

it('picks the size the form picks, for every face, starting size and room', async () => {
  const cases = [];
  for (const faceName of Object.keys(FACES)) {
    for (let size = 4; size <= 30; ++size) {
      for (let room = 0; room <= 160; room += 3) cases.push({ faceName, size, room, form: rule.size(faceName, size, room) });
    }
  }
  // The rule is not all one answer: some boxes keep their size, some take
  // the smallest, some a size between.
  const answers = new Set(cases.map((c) => (c.form === c.size ? 'kept' : c.form === rule.smallest ? 'smallest' : 'between')));
  assert.deepEqual([...answers].sort(), ['between', 'kept', 'smallest']);

  const p = await openPage(browser, pathToFileURL(path.join(buildDir, 'zelvo.html')).href, DESKTOP);
  const smallest = await p.page.evaluate(() => JSON.parse(document.getElementById('zelvo-form').textContent).smallestFontPixels);
  assert.equal(smallest, rule.smallest, 'the page has the form\'s smallest size');
  const widths = Object.fromEntries(Object.entries(FACES).map(([name, face]) => [name, Array.from({ length: 32 }, (_, s) => face(s))]));
  const page = await p.page.evaluate(({ cases: all, widths: byFace, smallest: least }) =>
    all.map((c) => boxFontSize(c.size, least, c.room, (s) => byFace[c.faceName][s])), { cases, widths, smallest });
  const differ = cases.flatMap((c, i) => (page[i] === c.form ? [] : [`${c.faceName} ${c.size} px in ${c.room}: form ${c.form}, page ${page[i]}`]));
  assert.deepEqual(differ, []);
  await p.close();
});

it('sizes each entry text as the form does, by the whole texts it holds a choice of', async () => {
  // Nothing, ASCII, full-width, both, neither digit kind, and the
  // placeholder's wildcard, which is no entry's choice.
  const texts = ['', '430000', '88888888', '４３００００', '43００００', '频率', 'kHz', '4*', '\u3000', '0'];
  const cases = [];
  for (const faceName of Object.keys(ENTRY_FACES)) {
    for (let size = 8; size <= 24; size += 2) {
      for (let room = 20; room <= 140; room += 6) {
        for (const text of texts) cases.push({ faceName, text, size, room, form: rule.textSize(faceName, text, size, room) });
      }
    }
  }
  // An ASCII entry and a full-width one take different sizes in some boxes.
  const formFor = (c, text) => cases.find((d) => d.faceName === c.faceName && d.size === c.size && d.room === c.room && d.text === text).form;
  assert.ok(cases.some((c) => c.text === '430000' && formFor(c, '４３００００') < c.form), 'full-width digits shrink where ASCII ones do not');

  const p = await openPage(browser, pathToFileURL(path.join(buildDir, 'zelvo.html')).href, DESKTOP);
  const widths = Object.fromEntries(Object.entries(ENTRY_FACES).map(([name, faces]) =>
    [name, faces.map((face) => Array.from({ length: 32 }, (_, s) => face(s)))]));
  const page = await p.page.evaluate(({ cases: all, widths: byFace }) => {
    const form = JSON.parse(document.getElementById('zelvo-form').textContent);
    return all.map((c) => textFontSize(form.wholeTexts.Text1, c.text, c.size, form.smallestFontPixels, c.room,
      (i, s) => byFace[c.faceName][i][s]));
  }, { cases, widths });
  const differ = cases.flatMap((c, i) => (page[i] === c.form ? [] : [`${c.faceName} "${c.text}" ${c.size} px in ${c.room}: form ${c.form}, page ${page[i]}`]));
  assert.deepEqual(differ, []);
  await p.close();
});
