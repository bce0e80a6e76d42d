// The calculator module as a page loads it: no imports, and the codes, the
// placeholders and the reasons of the library for any text.
//
//   node module_test.mjs ZELVO.wasm MODULE.js
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import test from 'node:test';

import { RECEIVE, TRANSMIT, channels, codeOf, placeholder } from './expected_code.mjs';
import { pageFunction } from './page_script.mjs';

const [wasmFile, moduleScript] = process.argv.slice(2);
const bytes = readFileSync(wasmFile);
const calculator = await pageFunction(moduleScript, 'loadCalculator')(bytes);

const NO_NUMBER = 1;
const TOO_LARGE = 2;
const OUTSIDE_BAND = 3;
const OFF_STEP = 4;

test('the module imports nothing and exports only its C interface', () => {
  const module = new WebAssembly.Module(bytes);
  assert.deepEqual(WebAssembly.Module.imports(module), []);
  assert.deepEqual(WebAssembly.Module.exports(module).map((e) => e.name).sort(),
    ['_initialize', 'memory', 'zelvo_alloc', 'zelvo_encode', 'zelvo_free']);
});

test('every channel of the band gives its code, both kinds', () => {
  for (const khz of channels()) {
    for (const kind of [RECEIVE, TRANSMIT]) {
      const { code, refusal } = calculator.encode(String(khz), kind);
      if (code !== codeOf(khz, kind) || refusal !== 0) assert.fail(`${khz} kind ${kind}: ${code} ${refusal}`);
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
function bareExports() {
  const { exports } = new WebAssembly.Instance(new WebAssembly.Module(bytes), {});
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
