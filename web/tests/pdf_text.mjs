// The text Chromium prints to a PDF, page by page: each text object (one
// line of a cell, a margin box) as one run, its glyphs turned back into
// characters by each font's ToUnicode map. Enough of PDF for what
// page.pdf() writes, not for any PDF.
import { inflateSync } from 'node:zlib';

export function pdfPages(pdf) {
  const bytes = Buffer.from(pdf);
  const latin = bytes.toString('latin1');
  const objects = new Map();
  for (const m of latin.matchAll(/(\d+) 0 obj\b/g)) {
    const end = latin.indexOf('endobj', m.index);
    objects.set(Number(m[1]), { at: m.index, text: latin.slice(m.index, end) });
  }
  const stream = (number) => {
    const { at, text } = objects.get(number);
    const start = text.indexOf('stream') + 'stream'.length;
    const from = at + start + (latin[at + start] === '\r' ? 2 : 1);
    const length = Number(/\/Length (\d+)/.exec(text)[1]);
    const raw = bytes.subarray(from, from + length);
    return (/\/FlateDecode/.test(text.slice(0, start)) ? inflateSync(raw) : raw).toString('latin1');
  };
  // A font's codes, by the hex digits of each, and how many digits one has.
  const unicode = new Map();
  const fontMap = (number) => {
    if (unicode.has(number)) return unicode.get(number);
    const ref = /\/ToUnicode (\d+) 0 R/.exec(objects.get(number).text);
    const map = { digits: 4, chars: new Map() };
    if (ref) {
      const cmap = stream(Number(ref[1]));
      map.digits = /begincodespacerange\s*<([0-9A-Fa-f]+)>/.exec(cmap)[1].length;
      const utf16 = (hex) => String.fromCharCode(...hex.match(/.{4}/g).map((h) => parseInt(h, 16)));
      for (const block of cmap.matchAll(/beginbfchar([\s\S]*?)endbfchar/g)) {
        for (const [, code, to] of block[1].matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>/g)) map.chars.set(code.toUpperCase(), utf16(to));
      }
      for (const block of cmap.matchAll(/beginbfrange([\s\S]*?)endbfrange/g)) {
        for (const [, low, high, to] of block[1].matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>/g)) {
          for (let c = parseInt(low, 16), u = parseInt(to, 16); c <= parseInt(high, 16); ++c, ++u) {
            map.chars.set(c.toString(16).toUpperCase().padStart(low.length, '0'), String.fromCharCode(u));
          }
        }
      }
    }
    unicode.set(number, map);
    return map;
  };
  const pagesObject = /\/Type \/Catalog[\s\S]*?\/Pages (\d+) 0 R/.exec(latin)[1];
  const kids = /\/Kids \[([^\]]*)\]/.exec(objects.get(Number(pagesObject)).text)[1].match(/\d+(?= 0 R)/g).map(Number);
  return kids.map((page) => {
    const text = objects.get(page).text;
    const fonts = new Map([.../\/Font <<([^>]*)>>/.exec(text)?.[1].matchAll(/\/(\w+) (\d+) 0 R/g) ?? []].map(([, name, n]) => [name, Number(n)]));
    const contents = /\/Contents (\d+) 0 R/.exec(text);
    const runs = [];
    if (!contents) return runs;
    for (const object of stream(Number(contents[1])).matchAll(/\bBT\b([\s\S]*?)\bET\b/g)) {
      let font = null;
      let run = '';
      for (const op of object[1].matchAll(/\/(\w+) [\d.]+ Tf|<([0-9A-Fa-f]*)> Tj|\[([^\]]*)\] TJ/g)) {
        if (op[1]) font = fontMap(fonts.get(op[1]));
        const hex = (op[2] ?? [...(op[3] ?? '').matchAll(/<([0-9A-Fa-f]*)>/g)].map((h) => h[1]).join('')).toUpperCase();
        for (let i = 0; font && i < hex.length; i += font.digits) run += font.chars.get(hex.slice(i, i + font.digits)) ?? '';
      }
      if (run) runs.push(run);
    }
    return runs;
  });
}

// The page's size in points, as its MediaBox gives it.
export function pdfPageSizes(pdf) {
  return [...Buffer.from(pdf).toString('latin1').matchAll(/\/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)\s*\]/g)].map((m) => [Number(m[1]), Number(m[2])]);
}
