// Codes read back in the page, as a technician pastes a radio's codes:
// every code of the command line's decode case gives the line
// `zelvo-code decode` writes for it, whatever stands between the codes;
// full-width and blank-wrapped codes read as the command line reads them.
//
//   node codes_test.mjs BUILD_DIR
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { DESKTOP, PHONE, axeViolations, browserAndSite, openPage } from './browser.mjs';
import { commandLineCases } from './command_line_cases.mjs';

const [buildDir] = process.argv.slice(2).map((p) => path.resolve(p));
const shared = browserAndSite(path.join(buildDir, 'site'));
const singleFile = () => pathToFileURL(path.join(buildDir, 'zelvo.html')).href;
const decodeCase = commandLineCases().find((c) => c.name === 'decode_codes');

// Types text into the box and waits for as many answers as it has codes.
async function read(p, text, count) {
  await p.page.locator('#code-text').fill(text);
  await p.page.waitForFunction((n) => document.querySelectorAll('#code-read li').length === n, count);
  return p.page.evaluate(() => [...document.querySelectorAll('#code-read li')].map((li) => ({
    text: li.textContent,
    refused: li.classList.contains('refused'),
  })));
}

describe('codes read back in the page', () => {
  it('say what zelvo-code decode says of each, on the single file and the site', async () => {
    const codes = decodeCase.args.slice(1);
    const stdout = decodeCase.stdout.toString().split('\n');
    const stderr = decodeCase.stderr.toString().split('\n').filter((l) => l !== '');
    // The command line writes an empty line for a code it cannot read, and
    // says why on standard error, in the codes' order.
    const faults = [...stderr];
    const expected = codes.map((code, i) => (stdout[i] === ''
      ? { text: faults.shift(), refused: true }
      : { text: `${code}：${stdout[i]}`, refused: false }));
    assert.equal(faults.length, 0);
    const separators = [' ', '\n', '，', '\u3000', ';', '\t', '\r\n', ',  '];
    const pasted = codes.map((c, i) => c + separators[i % separators.length]).join('');
    for (const url of [singleFile(), shared.server.url]) {
      const p = await openPage(shared.browser, url, DESKTOP);
      assert.deepEqual(await read(p, `  ${pasted}`, codes.length), expected, url);
      assert.deepEqual(await axeViolations(p.page), [], url);
      assert.deepEqual(p.faults, [], url);
      await p.close();
    }
  });

  it('read full-width codes, any case and blanks around as the command line does, on a phone', async () => {
    const p = await openPage(shared.browser, singleFile(), PHONE);
    const shown = await read(p, '\u3000ＦＦＣ５４３０１ ff26cc00\n fF26cC00\u3000', 3);
    assert.deepEqual(shown.map((s) => s.text), ['ＦＦＣ５４３０１：接收 430000 kHz', 'ff26cc00：发射 430000 kHz',
      'fF26cC00：发射 430000 kHz']);
    // Nothing typed, nothing said.
    await p.page.locator('#code-text').fill('');
    await p.page.waitForFunction(() => document.querySelectorAll('#code-read li').length === 0);
    // The box fits the phone's width.
    const overflow = await p.page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 0, `the page is ${overflow} px wider than the phone`);
    await p.close();
  });
});
