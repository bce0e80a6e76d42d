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

let rule;
let browser;
before(async () => {
  let face = FACES.proportional;
  // The C library's file calls, which the rule never makes.
  const unused = () => { throw new Error('the rule module touched a file'); };
  const imports = {
    rule: { width_at: (s) => face(s) },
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
