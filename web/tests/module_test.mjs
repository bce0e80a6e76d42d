// The calculator module as a page loads it: no imports, and the codes, the
// placeholders and the reasons of the library for any text; and the list
// module, the same calculator with the command line's list coder and words.
//
//   node module_test.mjs ZELVO.wasm ZELVO-LISTS.wasm MODULE.js
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import test from 'node:test';

import { RECEIVE, TRANSMIT, channels, codeOf, placeholder } from './expected_code.mjs';
import { commandLineCases } from './command_line_cases.mjs';
import { pageFunction } from './page_script.mjs';

const [wasmFile, listWasmFile, moduleScript] = process.argv.slice(2);
const bytes = readFileSync(wasmFile);
const listBytes = readFileSync(listWasmFile);
const calculator = await pageFunction(moduleScript, 'loadCalculator')(bytes);
const lists = await pageFunction(moduleScript, 'loadCalculator')(listBytes);

const NO_NUMBER = 1;
const TOO_LARGE = 2;
const OUTSIDE_BAND = 3;
const OFF_STEP = 4;

test('the module imports nothing, the list module only its list\'s bytes, and each exports only its C interface', () => {
  const module = new WebAssembly.Module(bytes);
  assert.deepEqual(WebAssembly.Module.imports(module), []);
  assert.deepEqual(WebAssembly.Module.exports(module).map((e) => e.name).sort(),
    ['_initialize', 'memory', 'zelvo_alloc', 'zelvo_encode', 'zelvo_free', 'zelvo_language_from_browser']);
  const listModule = new WebAssembly.Module(listBytes);
  // A list read and written piece by piece, by the page.
  assert.deepEqual(WebAssembly.Module.imports(listModule).map((i) => `${i.module}.${i.name} ${i.kind}`).sort(),
    ['zelvo.list_read function', 'zelvo.list_write function']);
  assert.deepEqual(WebAssembly.Module.exports(listModule).map((e) => e.name).sort(),
    ['_initialize', 'memory', 'zelvo_alloc', 'zelvo_codes_read', 'zelvo_encode', 'zelvo_free', 'zelvo_language_from_browser', 'zelvo_list_code',
      'zelvo_list_code_read', 'zelvo_list_status', 'zelvo_refusal_text', 'zelvo_texts_free', 'zelvo_texts_part', 'zelvo_texts_part_size']);
});

test('both modules choose the language of the words below the window from the browser\'s tags', () => {
  // Tags in the browser's order, and the language: 0 Chinese, 1 English.
  const cases = [
    [[], 0],
    [['zh-CN'], 0],
    [['en-US'], 1],
    [['fr-FR', 'de'], 1],
    [['fr', 'zh-TW', 'en'], 0],
    [['en-GB', 'zh-CN'], 1],
    [['zh'], 0],
    [['EN'], 1],
    // Full-width letters are no tag of ours.
    [['ｚｈ', 'de'], 1],
  ];
  for (const [tags, expected] of cases) {
    for (const module of [calculator, lists]) assert.equal(module.language(tags), expected, JSON.stringify(tags));
  }
});

test('every channel of the band gives its code, both kinds', () => {
  for (const khz of channels()) {
    for (const kind of [RECEIVE, TRANSMIT]) {
      for (const module of [calculator, lists]) {
        const { code, refusal } = module.encode(String(khz), kind);
        if (code !== codeOf(khz, kind) || refusal !== 0) assert.fail(`${khz} kind ${kind}: ${code} ${refusal}`);
      }
    }
  }
});

test('entries are read and refused as the library says', () => {
  const mib = '4'.repeat(1 << 20);
  const cases = [
    // entry, kHz it codes as (or the reason it is refused)
    ['430000', 430000],
    ['430000kHz', 430000],
    [' 430 000 ', 430000],
    ['４３００００', 430000],
    ['430000.5', 430000],
    ['4.3e5', 430000],
    ['400000', 400000],
    ['520000', 520000],
    ['430000\n999999', OUTSIDE_BAND], // a line feed is a blank, passed over
    ['', NO_NUMBER],
    ['kHz', NO_NUMBER],
    ['inf', NO_NUMBER],
    ['nan', NO_NUMBER],
    ['\uD800430000', NO_NUMBER],
    ['1e400', TOO_LARGE],
    [mib, TOO_LARGE],
    ['399999', OUTSIDE_BAND],
    ['520025', OUTSIDE_BAND],
    ['-430000', OUTSIDE_BAND],
    ['430010', OFF_STEP],
    ['430024.5', OFF_STEP],
  ];
  for (const [entry, expected] of cases) {
    for (const kind of [RECEIVE, TRANSMIT]) {
      const label = `${JSON.stringify(entry.slice(0, 20))} (${entry.length} units), kind ${kind}`;
      const { code, refusal } = calculator.encode(entry, kind);
      if (expected >= 400000) {
        assert.deepEqual([code, refusal], [codeOf(expected, kind), 0], label);
      } else {
        assert.deepEqual([code, refusal], [placeholder(kind), expected], label);
      }
    }
  }
});

// The bare exports of a fresh instance, for what the page never does.
function bareExports(of = bytes) {
  const { exports } = new WebAssembly.Instance(new WebAssembly.Module(of), { zelvo: { list_read: () => 0, list_write: () => {} } });
  exports._initialize();
  return exports;
}

test('a kind other than receive or transmit writes nothing', () => {
  const e = bareExports();
  const text = e.zelvo_alloc(6);
  const code = e.zelvo_alloc(8);
  new Uint16Array(e.memory.buffer, text, 6).set([...'430000'].map((c) => c.charCodeAt(0)));
  new Uint16Array(e.memory.buffer, code, 8).fill(0x2D);
  for (const kind of [2, -1, 0x7FFFFFFF]) {
    assert.equal(e.zelvo_encode(text, 6, kind, code), -1);
    assert.equal(String.fromCharCode(...new Uint16Array(e.memory.buffer, code, 8)), '--------');
  }
});

test('many presses with full boxes leave the memory as it was after the first', () => {
  const e = bareExports();
  const press = (i) => {
    const text = e.zelvo_alloc(32767);
    const code = e.zelvo_alloc(8);
    new Uint16Array(e.memory.buffer, text, 32767).fill(0x34 + (i % 6));
    e.zelvo_encode(text, 32767, i & 1, code);
    e.zelvo_free(code);
    e.zelvo_free(text);
  };
  press(0);
  const after_first = e.memory.buffer.byteLength;
  for (let i = 1; i < 2000; ++i) press(i);
  assert.equal(e.memory.buffer.byteLength, after_first);
});

test('a refused entry is told in the command line\'s words', () => {
  // Every pair of entries the command line's tests give it, and what it
  // writes to standard error for them.
  const pairs = commandLineCases().filter((c) => c.name.startsWith('pair_') && c.inChinese);
  assert.ok(pairs.length >= 4);
  for (const { name, args, stderr } of pairs) {
    const said = [lists.refusalText(args[0], RECEIVE), lists.refusalText(args[1], TRANSMIT)].filter((t) => t !== '');
    assert.equal(said.map((t) => `${t}\n`).join(''), stderr.toString(), name);
  }
  assert.equal(lists.refusalText('430000', RECEIVE), '');
});

test('a channel list is coded to the bytes zelvo-code csv writes, with its problems in its words', () => {
  const cases = commandLineCases().filter((c) => c.args[0] === 'csv' && c.list !== null && c.inChinese);
  assert.ok(cases.length >= 5);
  assert.ok(cases.some((c) => c.stderr.includes('字节数为奇数')), 'a UTF-16 list with a byte left over');
  for (const { name, list, file, stdout, stderr, status } of cases) {
    const coded = lists.codeList(list, file ?? '');
    assert.ok(Buffer.from(coded.saved).equals(stdout), `${name}: the saved bytes`);
    assert.equal(coded.status, status, `${name}: the status`);
    if (status === 2) {
      // Refused whole: the command line adds its name and a hint to --help.
      assert.equal(coded.rows.length, 0, name);
      assert.ok(stderr.toString().startsWith(`zelvo-code: ${coded.problems[0].text}\n`), name);
      continue;
    }
    assert.equal(coded.problems.map((p) => `${p.text}\n`).join(''), stderr.toString(), `${name}: the problems`);
    // Each row's problem is said with its line; one of the whole list (a
    // byte left over) after them all.
    for (const p of coded.problems) {
      assert.ok(p.line === 0 ? p === coded.problems.at(-1) : new RegExp(`^第 ${p.line} 行[（：]`).test(p.text), `${name}: ${p.text}`);
    }
    // The table holds the list's own header with the two code columns, and
    // a row for each record, by its line.
    assert.ok(coded.rows[0].cells.includes('rx_code') && coded.rows[0].cells.includes('tx_code'), name);
    assert.ok(coded.rows.every((r, i) => i === 0 || r.line > coded.rows[i - 1].line), name);
  }
});

// What a message says whatever its language: its numbers and the texts it
// quotes (a list's cells, a file's name), each in order of its own.
const values = (text) => ({
  numbers: (text.match(/\d+(?:\.\d+)?/g) ?? []).sort(),
  quoted: (text.match(/"[^"]*"/g) ?? []).sort(),
});
const han = /[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef]/;

test('a list\'s problems and a code\'s answer in English say what the Chinese says, in English words', () => {
  const cases = commandLineCases().filter((c) => c.args[0] === 'csv' && c.list !== null);
  let said = 0;
  for (const { name, list, file } of cases) {
    const [chinese, english] = [0, 1].map((language) => lists.codeList(list, file ?? '', language));
    assert.ok(Buffer.from(english.saved).equals(Buffer.from(chinese.saved)), `${name}: the saved bytes`);
    assert.deepEqual(english.rows, chinese.rows, name);
    assert.equal(english.problems.length, chinese.problems.length, name);
    english.problems.forEach((p, i) => {
      const zh = chinese.problems[i];
      assert.equal(p.line, zh.line, name);
      assert.deepEqual(values(p.text), values(zh.text), `${name}: ${p.text}`);
      // A row's problem is English throughout but for what it quotes and
      // the columns it names as the list does; a header refused names the
      // Chinese words of the columns it reads.
      const own = (chinese.rows[0]?.cells ?? []).filter((c) => c !== '');
      const words = own.reduce((t, cell) => t.replaceAll(cell, ''), p.text.replace(/"[^"]*"/g, ''));
      if (p.line !== 0) assert.ok(!han.test(words), `${name}: ${p.text}`);
      said += 1;
    });
  }
  assert.ok(said > 20, `${said} problems`);
  const decodeCase = commandLineCases().find((c) => c.name === 'decode_codes');
  const text = decodeCase.args.slice(1).join(' ');
  const [chinese, english] = [0, 1].map((language) => lists.readCodes(text, language));
  assert.deepEqual(english.map((c) => [c.code, c.decoded]), chinese.map((c) => [c.code, c.decoded]));
  english.forEach((c, i) => {
    assert.deepEqual(values(c.said), values(chinese[i].said), c.said);
    assert.ok(!han.test(c.said.replace(/"[^"]*"/g, '')), c.said);
  });
  assert.ok(english.some((c) => c.decoded) && english.some((c) => !c.decoded));
});

test('a channel list and codes in English are said as zelvo-code says them in English', () => {
  const english = commandLineCases().filter((c) => !c.inChinese);
  const cases = english.filter((c) => c.args[0] === 'csv' && c.list !== null);
  assert.ok(cases.some((c) => c.status === 2) && cases.some((c) => c.stderr.includes('odd number')), 'refused whole, a byte left over');
  for (const { name, list, file, stdout, stderr, status } of cases) {
    const coded = lists.codeList(list, file ?? '', 1);
    assert.ok(Buffer.from(coded.saved).equals(stdout), `${name}: the saved bytes`);
    assert.equal(coded.status, status, `${name}: the status`);
    if (status === 2) {
      assert.ok(stderr.toString().startsWith(`zelvo-code: ${coded.problems[0].text}\n`), name);
    } else {
      assert.equal(coded.problems.map((p) => `${p.text}\n`).join(''), stderr.toString(), `${name}: the problems`);
    }
  }
  // decode writes what a code says on standard output, an empty line for
  // one it cannot read and why on standard error.
  const decodeCase = english.find((c) => c.args[0] === 'decode');
  const stdout = decodeCase.stdout.toString().split('\n');
  const faults = decodeCase.stderr.toString().split('\n').filter((l) => l !== '');
  const read = lists.readCodes(decodeCase.args.slice(1).join(' '), 1);
  assert.deepEqual(read.map((c) => c.said), read.map((c, i) => (c.decoded ? stdout[i] : faults.shift())));
  assert.equal(faults.length, 0);
});

test('a channel list says where its channel, frequency and code columns stand in its table', () => {
  const header = (list) => lists.codeList(new TextEncoder().encode(list)).rows[0].cells;
  const cases = [
    // The channel column by its name, the frequencies by the header's
    // words, new codes after the last column.
    ['Location,Name,Frequency,Duplex,Offset\n1,A,430.000000,,0.000000\n',
      { channel: 'Location', receive: 'Frequency', transmit: null, duplex: 'Duplex', offset: 'Offset', rx_code: 'rx_code', tx_code: 'tx_code' }],
    ['Note,Channel Name,RX Freq,TX Freq\nx,A,430.000,430.025\n',
      { channel: 'Channel Name', receive: 'RX Freq', transmit: 'TX Freq', duplex: null, offset: null, rx_code: 'rx_code', tx_code: 'tx_code' }],
    // A list coded before: its own code columns, wherever they stand; no
    // column that names channels.
    ['tx_code,rx,rx_code,tx\nx,430000,y,430025\n',
      { channel: null, receive: 'rx', transmit: 'tx', duplex: null, offset: null, rx_code: 'rx_code', tx_code: 'tx_code' }],
  ];
  for (const [list, named] of cases) {
    const { columns } = lists.codeList(new TextEncoder().encode(list));
    const cells = header(list);
    assert.deepEqual(Object.fromEntries(Object.entries(columns).map(([k, at]) => [k, at === null ? null : cells[at]])), named, list);
  }
  // A list refused whole has none.
  assert.ok(Object.values(lists.codeList(new TextEncoder().encode('a,b\n1,2\n')).columns).every((at) => at === null));
});

test('a "#" line that reaches every column read is a row of the table; a shorter one is a note', () => {
  const list = 'name,rx,tx\n#1,430000,430000\n# a note, 430000\nA,430000,430000\n#2,399000,430000\n';
  const coded = lists.codeList(new TextEncoder().encode(list), 'hash.csv');
  const rx = codeOf(430000, RECEIVE);
  const tx = codeOf(430000, TRANSMIT);
  // (Arrays of this realm: the page script's are of its own.)
  assert.deepEqual(Array.from(coded.rows, (r) => [r.line, Array.from(r.cells)]), [
    [1, ['name', 'rx', 'tx', 'rx_code', 'tx_code']],
    [2, ['#1', '430000', '430000', rx, tx]],
    [4, ['A', '430000', '430000', rx, tx]],
    [5, ['#2', '399000', '430000', placeholder(RECEIVE), tx]],
  ]);
  // The table's rows are the saved list's lines, the note aside.
  const saved = new TextDecoder().decode(coded.saved).split('\n').filter((l) => l !== '' && l !== '# a note, 430000');
  assert.deepEqual(Array.from(coded.rows, (r) => r.cells.join(',')), saved);
  assert.deepEqual(Array.from(coded.problems, (p) => p.line), [5]);
});

test('a list of any bytes gives a result, and leaves the memory as it was', () => {
  const e = bareExports(listBytes);
  const odd = [new Uint8Array(0), new Uint8Array([0xFF, 0xFE, 0x41]), new TextEncoder().encode('rx,tx\n"open\n'),
    Uint8Array.from({ length: 5000 }, (_, i) => (i * 7919) & 0xFF)];
  const code = (list) => {
    const at = e.zelvo_alloc(Math.ceil(list.length / 2));
    new Uint8Array(e.memory.buffer, at, list.length).set(list);
    const texts = e.zelvo_list_code(at, list.length, at, 0);
    e.zelvo_free(at);
    e.zelvo_texts_free(texts);
  };
  for (const list of odd) code(list);
  const afterFirst = e.memory.buffer.byteLength;
  for (let i = 0; i < 200; ++i) code(odd[i % odd.length]);
  assert.equal(e.memory.buffer.byteLength, afterFirst);
  for (const list of odd) assert.ok([0, 1, 2].includes(lists.codeList(list).status));
});

// Codes the list through the module's imports, handed over `piece` bytes a
// read, the table keeping `rows` rows and `cells` cells of each.
function codedInPieces(list, name, piece, rows = 0xFFFFFFFF, cells = 0xFFFFFFFF) {
  let at = 0;
  const written = [];
  const coded = lists.codeListRead((buffer) => {
    const count = Math.min(piece, buffer.length, list.length - at);
    buffer.set(list.subarray(at, at + count));
    at += count;
    return count;
  }, (bytes) => written.push(Buffer.from(bytes)), name, rows, cells);
  const table = lists.tableOf(coded.table);
  return { ...coded, saved: Buffer.concat(written), table: Array.from({ length: table.length }, (_, i) => table.row(i)) };
}
const plain = (value) => JSON.parse(JSON.stringify(value));

test('a channel list read piece by piece is coded as the whole of it is, whatever the pieces', () => {
  const cases = commandLineCases().filter((c) => c.args[0] === 'csv' && c.list !== null);
  for (const { name, list, file, stdout } of cases) {
    const whole = lists.codeList(list, file ?? '');
    for (const piece of [1, 3, 4096, list.length + 1]) {
      const coded = codedInPieces(list, file ?? '', piece);
      assert.ok(coded.saved.equals(stdout), `${name} in pieces of ${piece}: the saved bytes`);
      assert.deepEqual(plain([coded.status, coded.problems, coded.columns, coded.table, coded.listRows, coded.refused, coded.rest]),
        plain([whole.status, whole.problems, whole.columns, whole.rows, whole.listRows, whole.refused, whole.rest]), `${name} in pieces of ${piece}`);
    }
  }
});

test('the table keeps the first rows and cells asked for, and counts the rest', () => {
  // 30 rows, every tenth refused; the fifth one 40 cells wide.
  const rows = Array.from({ length: 30 }, (_, i) => `ch${i},${i % 10 === 3 ? 399000 : 430000},430000${i === 4 ? ',x'.repeat(37) : ''}`);
  const list = Buffer.from(`name,rx,tx\n${rows.join('\n')}\n`);
  const whole = lists.codeList(list, 'l.csv');
  const kept = codedInPieces(list, 'l.csv', 7, 12, 6);
  assert.ok(kept.saved.equals(Buffer.from(whole.saved)), 'saved whole');
  assert.deepEqual([kept.listRows, kept.refused, kept.widest], [30, 3, 42]);
  assert.equal(kept.table.length, 13);
  assert.deepEqual(plain(kept.table.map((r) => [r.line, r.count, r.cells])), plain(whole.rows.slice(0, 13).map((r) => [r.line, r.count, r.cells.slice(0, 6)])));
  // Of the problems, those of the rows kept, then the count of the others
  // and the first of them.
  const keptLines = new Set(kept.table.map((r) => r.line));
  assert.deepEqual(plain(kept.problems), plain(whole.problems.filter((p) => keptLines.has(p.line))));
  const others = whole.problems.filter((p) => !keptLines.has(p.line));
  assert.deepEqual([kept.rest, kept.firstRest], [others.length, others[0].text]);
});

test('a cell cut at the reader\'s limit is marked cut, one that fits is not', () => {
  const cases = [[4096, false], [4097, true], [10000, true]];
  for (const [length, cut] of cases) {
    const cell = 'é'.repeat(length / 2) + (length % 2 ? 'x' : '');
    const coded = lists.codeList(Buffer.from(`name,rx,tx\n"${cell}",430000,430000\n`));
    assert.deepEqual(Array.from(coded.rows[1].cut), [cut, false, false, false, false], `${length} bytes`);
    assert.equal(Buffer.from(coded.rows[1].cells[0]).length <= 4096, true);
    // The saved list keeps it whole.
    assert.ok(new TextDecoder().decode(coded.saved).includes(cell), `${length} bytes saved whole`);
  }
});

test('a list says how it was saved: its encoding and separator', () => {
  const utf16 = (text, order) => {
    const units = Buffer.from(`\uFEFF${text}`, 'utf16le');
    return order === 'le' ? units : Buffer.from(units).swap16();
  };
  const cases = [
    [Buffer.from('name,rx,tx\nA,430000,430000\n'), 0, ','],
    [Buffer.from('name;rx;tx\nA;430000;430000\n'), 0, ';'],
    [utf16('name\trx\ttx\r\nA\t430000\t430000\r\n', 'le'), 1, '\t'],
    [utf16('name\trx\ttx\r\nA\t430000\t430000\r\n', 'be'), 2, '\t'],
  ];
  for (const [list, encoding, separator] of cases) {
    const coded = lists.codeList(list);
    assert.deepEqual([coded.encoding, coded.separator], [encoding, separator], JSON.stringify(separator));
  }
});
