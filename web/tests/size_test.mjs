// The single file, the module with the list coder inside it, goes by mail
// or chat to a phone: gzipped, as a host or a mail sends it, it stays
// within 64 KB.
//
//   node size_test.mjs BUILD_DIR
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { constants, gzipSync } from 'node:zlib';

const [buildDir] = process.argv.slice(2).map((p) => path.resolve(p));

test('zelvo.html is within 64 KB gzipped', () => {
  const page = readFileSync(path.join(buildDir, 'zelvo.html'));
  const gzipped = gzipSync(page, { level: constants.Z_BEST_COMPRESSION }).length;
  assert.ok(gzipped <= 64000, `zelvo.html is ${gzipped} bytes gzipped`);
});
