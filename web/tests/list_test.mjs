// Whole channel lists in the page, as a technician uses them on a phone:
// every list of the command line's tests opened, shown and saved back as
// the bytes `zelvo-code csv` writes for it; a dropped list; the printed
// channel sheet.
//
//   node list_test.mjs BUILD_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { DESKTOP, PHONE, axeViolations, browserAndSite, firstPress, openGoneList, openPage } from './browser.mjs';
import { commandLineCases } from './command_line_cases.mjs';
import { RECEIVE, TRANSMIT, codeOf, placeholder } from './expected_code.mjs';
import { pdfPageSizes, pdfPages } from './pdf_text.mjs';
import { serveFolder } from './static_server.mjs';

const [buildDir, screenshotDir] = process.argv.slice(2).map((p) => path.resolve(p));
const shared = browserAndSite(path.join(buildDir, 'site'));
const singleFile = () => pathToFileURL(path.join(buildDir, 'zelvo.html')).href;
const lists = commandLineCases().filter((c) => c.args[0] === 'csv' && c.list !== null && c.inChinese);
const named = (name) => lists.find((c) => c.name === name);

// Opens the list through the page's file chooser, as a tap on 打开信道列表
// does, and waits until it is shown.
async function openList(p, name, bytes) {
  const before = await p.page.locator('#list-said').textContent();
  await p.page.locator('#list-file').setInputFiles({ name, mimeType: 'text/csv', buffer: bytes });
  await p.page.waitForFunction((b) => document.getElementById('list-said').textContent !== b, before);
}

// The table as the page shows it: header cells, then each row's cells.
const shownTable = (p) => p.page.evaluate(() => [...document.querySelectorAll('#list-table tr')].map((tr) => ({
  cells: [...tr.cells].map((c) => c.textContent),
  code: [...tr.cells].map((c) => c.classList.contains('code')),
  refused: tr.classList.contains('refused'),
})));

// Scrolls down the page a screen at a time to the end of the table, as far
// as a user would to reach its last row, reading the rows in the document
// at each step: the rows seen, in order, and the most in the document at
// once (only those near the view are).
async function scrollToEnd(p) {
  const seen = new Map();
  let most = 0;
  for (;;) {
    const { rows, all } = await p.page.evaluate(() => ({
      rows: [...document.querySelectorAll('#list-table tr')].map((tr) => ({
        index: Number(tr.getAttribute('aria-rowindex')),
        cells: [...tr.cells].map((c) => c.textContent),
        refused: tr.classList.contains('refused'),
      })),
      all: Number(document.getElementById('list-table').getAttribute('aria-rowcount')),
    }));
    most = Math.max(most, rows.length);
    for (const r of rows) seen.set(r.index, r);
    if (seen.has(all)) break;
    // A screen further, once the rows for the view are in.
    await p.page.evaluate(() => new Promise((done) => {
      window.scrollBy(0, window.innerHeight);
      requestAnimationFrame(() => requestAnimationFrame(done));
    }));
  }
  return { rows: [...seen.keys()].sort((a, b) => a - b).map((i) => seen.get(i)), most };
}

// A list of `rows` channels, every thousandth transmit frequency out of band.
const longList = (rows) => Buffer.from(`${['name,rx,tx', ...Array.from({ length: rows },
  (_, i) => `ch${i},${400000 + 25 * (i % 4801)},${i % 1000 === 7 ? 399000 : 430000}`)].join('\n')}\n`);

async function savedBytes(p) {
  const [download] = await Promise.all([p.page.waitForEvent('download'), p.page.locator('#list-save').click()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

describe('a channel list in the page', () => {
  it('is saved as the bytes zelvo-code csv writes, for every list of the command line\'s tests', async () => {
    assert.ok(lists.length >= 5);
    for (const { name, list, file, stdout, stderr, status } of lists) {
      // A page for each, as a browser asks before a page's second download.
      const p = await openPage(shared.browser, singleFile());
      const opened = file ?? `${name}.csv`;
      await openList(p, opened, list);
      const said = await p.page.locator('#list-said').textContent();
      if (status === 2) {
        // Refused whole: the reason, no table, nothing to save.
        assert.ok(stderr.toString().includes(said.slice(`${opened}：`.length)), `${name}: ${said}`);
        assert.deepEqual(await shownTable(p), [], name);
        assert.ok(await p.page.locator('#list-actions').isHidden(), name);
        await p.close();
        continue;
      }
      const saved = await savedBytes(p);
      // A UTF-16 list of tabs, as a spreadsheet saves "Unicode text", is
      // saved as text; any other as CSV.
      const unicodeText = (list[0] === 0xff && list[1] === 0xfe) && list.indexOf('\t', 0, 'utf16le') > 0;
      assert.equal(saved.name, opened.replace(/\.csv$/, unicodeText ? '-代码.txt' : '-代码.csv'));
      assert.ok(saved.bytes.equals(stdout), `${name}: the saved bytes are zelvo-code csv's`);
      // Each problem of a row the command line writes stands in the row of
      // its line; one of the whole list is said above the table.
      const rows = await shownTable(p);
      const marked = rows.filter((r) => r.refused).flatMap((r) => r.cells.at(-1).split('\n'));
      const written = stderr.toString().split('\n').filter((line) => line !== '');
      const ofRow = (line) => /^第 \d+ 行[（：]/.test(line);
      assert.deepEqual(marked, written.filter(ofRow), `${name}: the rows marked`);
      for (const line of written.filter((l) => !ofRow(l))) assert.ok(said.endsWith(`；${line}`), `${name}: ${said}`);
      await p.close();
    }
  });

  it('shows its own columns, the codes in a fixed-width face, and a refused row with its reason', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    const chirp = named('csv_chirp');
    await openList(p, 'chirp.csv', chirp.list);
    const rows = await shownTable(p);
    const header = rows[0].cells;
    const listHeader = chirp.stdout.toString().replace(/^\uFEFF/, '').split(/\r?\n/)[0];
    const own = listHeader.split(',');
    assert.deepEqual(header.slice(0, own.length), own, 'the coded list\'s own header');
    // Cells some rows have past the header's are in columns named by place.
    assert.deepEqual(header.slice(own.length), [...Array.from({ length: header.length - own.length - 1 }, (_, i) => `第 ${own.length + i + 1} 栏`), '问题']);
    const codeColumns = header.flatMap((name, i) => (rows[0].code[i] ? [name] : []));
    assert.deepEqual(codeColumns, ['rx_code', 'tx_code']);
    const fonts = await p.page.evaluate(() => [...document.querySelectorAll('#list-table td')].map((td) => [td.className, getComputedStyle(td).fontFamily]));
    assert.ok(fonts.filter(([c]) => c === 'code').every(([, f]) => f === 'monospace'));
    // The row of line 13 of the list, Location 10: refused for its receive frequency.
    const refused = rows.find((r) => r.refused && r.cells.at(-1).startsWith('第 13 行'));
    assert.equal(refused.cells.at(-1), '第 13 行（信道 "10"）：接收频率 399975 kHz 不在 400000–520000 kHz 的频段内');
    assert.equal(refused.cells[header.indexOf('rx_code')], 'FF*5**0*');
    await p.close();
  });

  it('says that a UTF-16 list ends in half a character, in the command line\'s words, and codes the rest', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    const odd = named('csv_utf16_odd_byte');
    await openList(p, odd.file, odd.list);
    const [rowProblem, oddByte] = odd.stderr.toString().split('\n');
    assert.match(oddByte, /^文件 .utf16_odd_byte\.csv.是 UTF-16 列表，但字节数为奇数/);
    assert.equal(await p.page.locator('#list-said').textContent(), `utf16_odd_byte.csv：2 行，1 行有问题；${oddByte}`);
    const rows = await shownTable(p);
    assert.deepEqual(rows.map((r) => r.refused), [false, false, true]);
    assert.equal(rows[2].cells.at(-1), rowProblem);
    assert.ok((await savedBytes(p)).bytes.equals(odd.stdout));
    await p.close();
  });

  it('shows a "#" line that is a channel as a row, and not a note', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    await openList(p, 'hash.csv', Buffer.from('name,rx,tx\n#1,430000,430000\n# a note, 430000\nA,430000,430000\n'));
    const rows = await shownTable(p);
    assert.deepEqual(rows.slice(1).map((r) => r.cells.slice(0, 5)), [
      ['#1', '430000', '430000', codeOf(430000, RECEIVE), codeOf(430000, TRANSMIT)],
      ['A', '430000', '430000', codeOf(430000, RECEIVE), codeOf(430000, TRANSMIT)],
    ]);
    assert.equal(await p.page.locator('#list-said').textContent(), 'hash.csv：2 行，0 行有问题');
    await p.close();
  });

  it('shows each cell as its own bytes read as UTF-8, in a list that is UTF-8 throughout or not', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    const bom = Buffer.from([0xef, 0xbb, 0xbf]);
    // Characters of two, three and four bytes, a byte order mark opening a
    // quoted cell; bytes that are not UTF-8: a lone one, a character cut short.
    const cases = [
      ['utf8.csv', [Buffer.from('é'), Buffer.from('中文'), Buffer.from('a😀b'), Buffer.concat([Buffer.from('"'), bom, Buffer.from('mark"')])]],
      ['bytes.csv', [Buffer.from([0xff, 0x41]), Buffer.from('中文'), Buffer.from([0xe4, 0xb8]), Buffer.concat([Buffer.from('"'), bom, Buffer.from('x"')])]],
    ];
    for (const [name, cells] of cases) {
      const rows = cells.map((cell) => Buffer.concat([cell, Buffer.from(',430000,430000\n')]));
      await openList(p, name, Buffer.concat([Buffer.from('name,rx,tx\n'), ...rows]));
      const unquoted = cells.map((cell) => (cell[0] === 0x22 ? cell.subarray(1, -1) : cell));
      assert.deepEqual((await shownTable(p)).slice(1).map((r) => r.cells[0]), unquoted.map((cell) => new TextDecoder().decode(cell)), name);
    }
    await p.close();
  });

  it('is coded on the hosted site offline, by the list module its worker keeps', async () => {
    const own = await serveFolder(path.join(buildDir, 'site'));
    const p = await openPage(shared.browser, own.url, DESKTOP);
    await p.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await own.close();
    await p.page.reload();
    const chirp = named('csv_chirp');
    await openList(p, 'chirp.csv', chirp.list);
    assert.ok((await savedBytes(p)).bytes.equals(chirp.stdout));
    await p.close();
  });

  it('is coded when dropped on the page', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    const khz = named('csv_khz_stdin');
    const before = await p.page.locator('#list-said').textContent();
    await p.page.evaluate((bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], 'dropped.csv', { type: 'text/csv' }));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, [...khz.list]);
    await p.page.waitForFunction((b) => document.getElementById('list-said').textContent !== b, before);
    assert.ok((await savedBytes(p)).bytes.equals(khz.stdout));
    await p.close();
  });

  it('shows at most 10,000 rows of a longer list, and saves all of it', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    const rows = 12000;
    await openList(p, 'long.csv', longList(rows));
    assert.equal(await p.page.locator('#list-table').getAttribute('aria-rowcount'), '10001');
    // Printed, the table holds every row it shows.
    await p.page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    assert.equal(await p.page.locator('#list-table tbody tr').count(), 10000);
    assert.equal(await p.page.locator('#list-table tbody tr:last-child td').first().textContent(), 'ch9999');
    assert.equal(await p.page.locator('#list-said').textContent(),
      'long.csv：12000 行，12 行有问题（只显示前 10000 行，保存的文件包含全部 12000 行）；另有 2 个问题，第一个：' +
      '第 10009 行（信道 "ch10007"）：发射频率 399000 kHz 不在 400000–520000 kHz 的频段内');
    const saved = (await savedBytes(p)).bytes.toString().split('\n');
    assert.equal(saved.length, rows + 2);
    const lastRx = 400000 + 25 * ((rows - 1) % 4801);
    assert.equal(saved.at(-2), `ch${rows - 1},${lastRx},430000,${codeOf(lastRx, RECEIVE)},${codeOf(430000, TRANSMIT)}`);
    await p.close();
  });

  it('shows a long list\'s first rows at once, the rest as it is scrolled, and all of it printed', async () => {
    const rows = 1000;
    const list = longList(rows);
    const cellsOf = (i) => {
      const rx = 400000 + 25 * (i % 4801);
      const tx = i % 1000 === 7 ? 399000 : 430000;
      return [`ch${i}`, `${rx}`, `${tx}`, codeOf(rx, RECEIVE), i % 1000 === 7 ? placeholder(TRANSMIT) : codeOf(tx, TRANSMIT)];
    };
    const rowIndexes = (p) => p.page.evaluate(() => [...document.querySelectorAll('#list-table tr')].map((tr) => tr.getAttribute('aria-rowindex')));
    const everyIndex = Array.from({ length: rows + 1 }, (_, i) => `${i + 1}`);

    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    await openList(p, 'long.csv', list);
    assert.equal(await p.page.locator('#list-said').textContent(), 'long.csv：1000 行，1 行有问题');
    // The whole list's rows are said to a screen reader; a screen's worth
    // and more are in the table, each row at its place in the list.
    assert.equal(await p.page.locator('#list-table').getAttribute('aria-rowcount'), `${rows + 1}`);
    const first = await shownTable(p);
    assert.ok(first.length > 50 && first.length < rows + 1, `${first.length} rows at first`);
    assert.deepEqual(await rowIndexes(p), everyIndex.slice(0, first.length));
    assert.deepEqual(first.slice(1, 11).map((r) => r.cells.slice(0, 5)), Array.from({ length: 10 }, (_, i) => cellsOf(i)));
    assert.equal(first[8].refused, true);
    // Scrolled to the end, the last row is there with its codes, every row
    // before it in order; the document never holds more than some screens
    // of them.
    const scrolled = await scrollToEnd(p);
    const all = scrolled.rows;
    assert.equal(all.length, rows + 1);
    assert.deepEqual(all.slice(1).map((r) => r.cells.slice(0, 5)), Array.from({ length: rows }, (_, i) => cellsOf(i)));
    assert.deepEqual(all.slice(1).map((r) => r.refused), Array.from({ length: rows }, (_, i) => i === 7));
    assert.deepEqual(all.map((r) => `${r.index}`), everyIndex);
    assert.ok(scrolled.most <= 201, `${scrolled.most} rows in the document at once`);
    // And back at the top, its first rows again.
    await p.page.evaluate(() => new Promise((done) => {
      window.scrollTo(0, 0);
      requestAnimationFrame(() => requestAnimationFrame(done));
    }));
    assert.deepEqual((await shownTable(p)).slice(1, 11).map((r) => r.cells.slice(0, 5)), Array.from({ length: 10 }, (_, i) => cellsOf(i)));
    await p.close();

    // Printed without scrolling, by the print button or the browser's own
    // print, the sheet has every row.
    for (const print of ['button', 'browser']) {
      const q = await openPage(shared.browser, singleFile(), DESKTOP);
      await openList(q, 'long.csv', list);
      if (print === 'button') {
        await q.page.evaluate(() => { window.print = () => {}; });
        await q.page.locator('#list-print').click();
      } else {
        await q.page.pdf();
      }
      assert.deepEqual((await shownTable(q)).map((r) => r.cells.slice(0, 5)), all.map((r) => r.cells.slice(0, 5)), print);
      assert.deepEqual(await rowIndexes(q), everyIndex, print);
      await q.close();
    }
  });

  it('is saved as the list\'s name with -代码 and .csv, or .txt for a UTF-16 list of tabs, never the file\'s own ending', async () => {
    const csv = Buffer.from('name,rx,tx\nA,430000,430000\n');
    const tabs = Buffer.from('\uFEFFname\trx\ttx\r\nA\t430000\t430000\r\n', 'utf16le');
    const cases = [
      ['list.html', csv, 'list-代码.csv'],
      ['setup.exe', csv, 'setup-代码.csv'],
      ['radio.lnk', csv, 'radio-代码.csv'],
      ['run.bat', csv, 'run-代码.csv'],
      ['channels', csv, 'channels-代码.csv'],
      ['a.b.csv', csv, 'a.b-代码.csv'],
      ['unicode.txt', tabs, 'unicode-代码.txt'],
      ['unicode.csv', tabs, 'unicode-代码.txt'],
      // UTF-16 with commas is CSV all the same.
      ['wide.txt', Buffer.from('\uFEFFname,rx,tx\r\nA,430000,430000\r\n', 'utf16le'), 'wide-代码.csv'],
    ];
    for (const [opened, list, name] of cases) {
      const p = await openPage(shared.browser, singleFile(), DESKTOP);
      await openList(p, opened, list);
      assert.equal((await savedBytes(p)).name, name, opened);
      await p.close();
    }
  });

  it('marks a cell cut short in the table, to the eye and to a screen reader, and saves it whole', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    // A note of 4,096 bytes fits; one of 6,000 is cut at 4,096.
    const fits = 'n'.repeat(4096);
    const long = '长'.repeat(2000);
    const list = Buffer.from(`name,rx,tx,note\nA,430000,430000,${fits}\nB,430000,430000,${long}\n`);
    await openList(p, 'notes.csv', list);
    const notes = await p.page.evaluate(() => [...document.querySelectorAll('#list-table tbody tr')].map((tr) => {
      const td = tr.cells[3];
      const shown = [...td.querySelectorAll('.unseen')].map((s) => s.textContent);
      return { text: td.firstChild.textContent, all: td.textContent, marks: td.querySelectorAll('[aria-hidden=true]').length, heard: shown };
    }));
    assert.deepEqual(notes[0], { text: fits, all: fits, marks: 0, heard: [] });
    // 4,096 bytes of three-byte characters: 1,365 of them and a broken one.
    assert.ok(notes[1].text.startsWith('长'.repeat(1365)), notes[1].text.slice(0, 10));
    assert.deepEqual({ ...notes[1], text: undefined }, { text: undefined, all: `${notes[1].text}…（已截断，保存的文件完整）`, marks: 1, heard: ['（已截断，保存的文件完整）'] });
    assert.equal(await p.page.getByRole('cell', { name: /已截断/ }).count(), 1);
    assert.ok((await savedBytes(p)).bytes.toString().includes(`B,430000,430000,${long},`));
    await p.close();
  });

  it('shows a list with one row thousands of cells wide as a table of rows of bounded width, and saves it whole', async () => {
    const rows = 2000;
    const extra = 2000;
    const row = (i) => `ch${i},${400000 + 25 * i},430000${i === 1000 ? ','.repeat(extra) : ''}`;
    const list = Buffer.from(`name,rx,tx\n${Array.from({ length: rows }, (_, i) => row(i)).join('\n')}\n`);
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    await openList(p, 'wide.csv', list);
    assert.equal(await p.page.locator('#list-said').textContent(), `wide.csv：${rows} 行，0 行有问题`);
    const widths = await p.page.evaluate(() => [...document.querySelectorAll('#list-table tr')].map((tr) => tr.cells.length));
    // The first 64 cells, one that says how many more there are, and the
    // problems: as wide as the widest row shows, for every row.
    assert.ok(widths.every((w) => w === 66), `${new Set(widths)}`);
    const header = await p.page.evaluate(() => [...document.querySelectorAll('#list-table th')].map((th) => th.textContent));
    assert.deepEqual(header.slice(0, 5).concat(header.slice(-2)), ['name', 'rx', 'tx', 'rx_code', 'tx_code', '更多栏', '问题']);
    const wide = (await scrollToEnd(p)).rows[1001].cells[64];
    // Its 2,005 cells written: its own three, the codes, the 2,000 empty.
    assert.equal(wide, `另有 ${3 + 2 + extra - 64} 栏`);
    const saved = (await savedBytes(p)).bytes.toString().split('\n');
    assert.equal(saved.length, rows + 2);
    const rx = 400000 + 25 * 1000;
    assert.equal(saved[1001], `ch1000,${rx},430000,${codeOf(rx, RECEIVE)},${codeOf(430000, TRANSMIT)}${','.repeat(extra)}`);
    await p.close();
  });

  it('says how far a long list is read, and stops coding it when asked', async () => {
    const folder = mkdtempSync(path.join(os.tmpdir(), 'zelvo-long-'));
    const file = path.join(folder, 'big.csv');
    const bytes = longList(4000000);
    writeFileSync(file, bytes);
    try {
      const p = await openPage(shared.browser, singleFile(), DESKTOP);
      await p.page.locator('#list-file').setInputFiles(file);
      const progress = p.page.getByRole('progressbar', { name: '正在编码' });
      await progress.waitFor();
      // It moves with the bytes read, out of the file's bytes.
      await p.page.waitForFunction(() => document.querySelector('progress').value > 0);
      const [value, max] = await p.page.evaluate(() => [document.querySelector('progress').value, document.querySelector('progress').max]);
      assert.ok(value > 0 && value < max && max === bytes.length, `${value} of ${max}`);
      await p.page.getByRole('button', { name: '停止编码' }).click();
      assert.equal(await p.page.locator('#list-said').textContent(), 'big.csv：已停止编码');
      assert.ok(await progress.isHidden());
      assert.ok(await p.page.locator('#list-actions').isHidden());
      assert.equal(await p.page.locator('#list-table tr').count(), 0);
      // And the page codes the next list as ever.
      await openList(p, 'hash.csv', Buffer.from('name,rx,tx\nA,430000,430000\n'));
      assert.equal(await p.page.locator('#list-said').textContent(), 'hash.csv：1 行，0 行有问题');
      await p.close();
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  it('says so plainly for a file it cannot read', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    const before = await p.page.locator('#list-said').textContent();
    // A file gone between choosing and reading fails to read.
    await openGoneList(p.page);
    await p.page.waitForFunction((b) => document.getElementById('list-said').textContent !== b, before);
    assert.equal(await p.page.locator('#list-said').textContent(), 'gone.csv：无法读取或编码这个文件（文件太大或无法打开）');
    assert.ok(await p.page.locator('#list-actions').isHidden());
    await p.close();
  });

  for (const [device, settings] of [['phone', PHONE], ['desktop', DESKTOP]]) {
    it(`has no axe-core violation with a list shown, on a ${device}`, async () => {
      const p = await openPage(shared.browser, singleFile(), settings);
      await openList(p, 'chirp.csv', named('csv_chirp').list);
      assert.deepEqual(await axeViolations(p.page), []);
      // A wide list scrolls in its own box; the page never scrolls sideways.
      const widths = await p.page.evaluate(() => [document.scrollingElement.scrollWidth, window.innerWidth]);
      assert.deepEqual(widths, [settings.viewport.width, settings.viewport.width]);
      if (screenshotDir && device === 'phone') {
        mkdirSync(screenshotDir, { recursive: true });
        await p.page.locator('#lists').screenshot({ path: path.join(screenshotDir, 'list-phone.png') });
      }
      await p.close();
    });
  }

  it('prints as a channel sheet: A4 portrait, the list\'s name and date at the top, codes large', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    await openList(p, 'chirp.csv', named('csv_chirp').list);
    await p.page.emulateMedia({ media: 'print' });
    const sheet = await p.page.evaluate(() => {
      const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
      const code = document.querySelector('#list-table td.code');
      const body = document.querySelector('#list-table td:not(.code)');
      return {
        window: shown(document.querySelector('form')),
        opener: shown(document.querySelector('.list-open')),
        name: shown(document.getElementById('sheet-name')) ? document.getElementById('sheet-name').textContent : null,
        date: document.getElementById('sheet-date').textContent,
        firstTop: document.querySelector('.sheet-title').getBoundingClientRect().top <= document.getElementById('list-table').getBoundingClientRect().top,
        codePt: Math.round(parseFloat(getComputedStyle(code).fontSize) * 0.75),
        bodyPt: Math.round(parseFloat(getComputedStyle(body).fontSize) * 0.75),
      };
    });
    assert.deepEqual({ ...sheet, date: undefined }, { window: false, opener: false, name: 'chirp.csv', date: undefined, firstTop: true, codePt: 16, bodyPt: 10 });
    assert.equal(sheet.date, new Date().toLocaleDateString('zh-CN'));
    // Chromium lays the sheet out on the page size the style sheet asks for.
    const pdf = await p.page.pdf({ preferCSSPageSize: true });
    const box = /\/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)\s*\]/.exec(pdf.toString('latin1'));
    assert.ok(box, 'the PDF names its page size');
    // A4 portrait: 210 x 297 mm, in points.
    assert.ok(Math.abs(Number(box[1]) - 595.28) < 1 && Math.abs(Number(box[2]) - 841.89) < 1, `${box[1]} x ${box[2]}`);
    if (screenshotDir) await p.page.screenshot({ path: path.join(screenshotDir, 'list-print.png'), fullPage: true });
    await p.close();
  });

  it('prints every code whole, the chosen columns, the header and the page on every sheet', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    // The CHIRP list and enough channels more for three sheets.
    const more = Array.from({ length: 40 }, (_, i) => `${15 + i},More,${430 + i}.000000,+,5.000000,,88.5,FM,25.00,\r\n`);
    await openList(p, 'chirp.csv', Buffer.concat([named('csv_chirp').list, Buffer.from(more.join(''))]));
    const [header, ...rows] = (await shownTable(p)).map((r) => r.cells);
    const codes = rows.flatMap((r) => [r[header.indexOf('rx_code')], r[header.indexOf('tx_code')]]).filter((c) => c !== '');
    assert.ok(codes.length > 20 && codes.every((c) => c.length === 8));
    // Laid out as wide as an A4 sheet between its margins (186 mm), each
    // code cell holds its code on one line, inside the sheet.
    const sheetWidth = Math.floor((186 / 25.4) * 96);
    await p.page.setViewportSize({ width: sheetWidth, height: 1000 });
    await p.page.emulateMedia({ media: 'print' });
    const cells = await p.page.evaluate(() => [...document.querySelectorAll('#list-table td.code')].map((td) => {
      const r = td.getBoundingClientRect();
      return { text: td.textContent, left: r.left, right: r.right };
    }));
    for (const c of cells.filter((x) => x.text)) assert.ok(c.left >= 0 && c.right <= sheetWidth, `${c.text} at ${c.left}–${c.right}`);
    const tableRight = await p.page.evaluate(() => document.getElementById('list-table').getBoundingClientRect().right);
    assert.ok(tableRight <= sheetWidth, `the table ends at ${tableRight} px, inside the sheet`);
    if (screenshotDir) await p.page.screenshot({ path: path.join(screenshotDir, 'list-print-a4.png'), fullPage: true });
    await p.page.emulateMedia({ media: null });
    await p.page.setViewportSize(DESKTOP.viewport);

    const printed = async () => pdfPages(await p.page.pdf({ preferCSSPageSize: true }));
    const pages = await printed();
    assert.ok(pages.length >= 3, `${pages.length} sheets`);
    const sizes = pdfPageSizes(await p.page.pdf({ preferCSSPageSize: true }));
    assert.ok(sizes.every(([w, h]) => Math.abs(w - 595.28) < 1 && Math.abs(h - 841.89) < 1), `A4 portrait: ${sizes}`);
    // Each code is printed as one run of its 8 characters.
    const runs = pages.flat();
    for (const code of codes) assert.ok(runs.includes(code), `${code} printed whole`);
    // Every sheet has the column names and says which sheet of how many
    // it is, with the list's name.
    pages.forEach((sheet, i) => {
      for (const name of ['rx_code', 'tx_code', '问题']) assert.ok(sheet.includes(name), `${name} on sheet ${i + 1}`);
      const text = sheet.join('');
      assert.ok(text.includes(`${i + 1} / ${pages.length}`), `sheet ${i + 1} is numbered: ${text.slice(0, 40)}`);
      assert.ok(text.includes('chirp.csv'), `sheet ${i + 1} names the list`);
    });
    // The refused rows' reasons, the channel and frequency columns by
    // default; the list's other columns only when ticked.
    const text = pages.map((sheet) => sheet.join('')).join('');
    // (A line wrapped drops the space where it breaks.)
    // (A PDF may name a glyph by its compatibility character: 行 as ⾏.)
    const reason = '第13行（信道"10"）：接收频率399975kHz不在400000'.normalize('NFKC');
    assert.ok(text.replace(/\s/g, '').normalize('NFKC').includes(reason), 'a reason printed');
    const choices = await p.page.evaluate(() => [...document.querySelectorAll('#print-columns label')].map((l) => [l.textContent.trim(), l.querySelector('input').checked]));
    assert.deepEqual(choices.filter(([, on]) => on).map(([n]) => n), ['Location', 'Frequency', 'Duplex', 'Offset', 'rx_code', 'tx_code', '问题']);
    assert.ok(!text.includes('rToneFreq') && !text.includes('below the band'));
    await p.page.getByText('打印哪些栏').click();
    await p.page.getByRole('checkbox', { name: 'Comment' }).check();
    const ticked = (await printed()).map((sheet) => sheet.join('')).join('');
    assert.ok(ticked.includes('Comment') && ticked.includes('below the band') && !ticked.includes('rToneFreq'));
    await p.close();
  });

  it('prints the window\'s entries and codes when no list is open, or only a header', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    await firstPress(p);
    await p.rx.fill('435000');
    await p.tx.fill('440000');
    await p.button.click();
    const expected = ['435000', '440000', codeOf(435000, RECEIVE), codeOf(440000, TRANSMIT)];
    assert.deepEqual([await p.rxCode.inputValue(), await p.txCode.inputValue()], expected.slice(2));
    const windowPrinted = async (what) => {
      const pages = pdfPages(await p.page.pdf({ preferCSSPageSize: true }));
      assert.equal(pages.length, 1, what);
      const text = pages[0].join('');
      for (const t of expected) assert.ok(text.includes(t), `${what}: ${t} printed`);
      assert.ok(!text.includes('信道列表') && !text.includes('打开信道列表'), `${what}: no list section`);
    };
    await windowPrinted('no list');
    // A header with no rows: nothing to save or print of it.
    await openList(p, 'empty.csv', Buffer.from('name,rx,tx\n'));
    assert.equal(await p.page.locator('#list-said').textContent(), 'empty.csv：0 行，0 行有问题');
    assert.ok(await p.page.locator('#list-actions').isHidden());
    await windowPrinted('a header only');
    // A list refused whole.
    await openList(p, 'bad.csv', Buffer.from('a,b\n1,2\n'));
    assert.ok(await p.page.locator('#list-actions').isHidden());
    await windowPrinted('a list refused whole');
    await p.close();
  });

  it('shows each row on a phone with its channel, frequencies, codes and reason in view', async () => {
    const width = 360;
    const p = await openPage(shared.browser, singleFile(), { ...PHONE, viewport: { width, height: 740 } });
    await openList(p, 'chirp.csv', named('csv_chirp').list);
    const rows = await p.page.evaluate(() => [...document.querySelectorAll('#list-table tbody tr')].map((tr) => {
      const box = (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, text: e.textContent };
      };
      const shown = (e) => e.getClientRects().length > 0;
      return {
        refused: tr.classList.contains('refused'),
        name: box(tr.querySelector('[data-role=name]')),
        freqs: [...tr.querySelectorAll('[data-role=freq]')].map(box),
        codes: [...tr.querySelectorAll('[data-role^=code]')].map(box),
        why: box(tr.querySelector('.why span')),
        others: [...tr.cells].filter((td) => !td.dataset.role && !td.classList.contains('why') && shown(td)).length,
      };
    }));
    assert.equal(rows.length, 15);
    for (const [i, r] of rows.entries()) {
      assert.equal(r.freqs.length, 3, 'Frequency, Duplex, Offset');
      assert.equal(r.codes.length, 2);
      for (const b of [r.name, ...r.freqs, ...r.codes]) {
        assert.ok(b.width > 0 && b.left >= 0 && b.right <= width, `row ${i + 1}: "${b.text}" at ${b.left}–${b.right}`);
      }
      assert.equal(r.others, 0, `row ${i + 1}: the other cells are behind its button`);
      if (r.refused) {
        assert.ok(r.why.width > 0 && r.why.left >= 0 && r.why.right <= width, `row ${i + 1}: its reason in view`);
        assert.ok(r.why.top >= Math.max(...r.codes.map((c) => c.bottom)), `row ${i + 1}: its reason under its codes`);
      }
    }
    assert.ok(await p.page.evaluate((w) => document.scrollingElement.scrollWidth <= w, width), 'the page does not scroll sideways');
    if (screenshotDir) {
      mkdirSync(screenshotDir, { recursive: true });
      await p.page.locator('#lists').screenshot({ path: path.join(screenshotDir, 'list-phone-360.png') });
    }
    // A row's other cells, a tap away, and back; by keyboard as well.
    const first = p.page.locator('#list-table tbody tr').first();
    const more = first.getByRole('button', { name: '其他栏' });
    assert.equal(await more.getAttribute('aria-expanded'), 'false');
    await more.tap();
    assert.equal(await more.getAttribute('aria-expanded'), 'true');
    assert.ok(await first.locator('td[data-column="Mode"]').isVisible());
    assert.equal(await first.locator('td[data-column="Mode"]').textContent(), 'FM');
    await more.focus();
    await p.page.keyboard.press('Enter');
    assert.equal(await more.getAttribute('aria-expanded'), 'false');
    assert.ok(await first.locator('td[data-column="Mode"]').isHidden());
    // A list with no column that names its channels shows each row's line.
    await openList(p, 'plain.csv', Buffer.from('rx,tx\n430000,430025\n'));
    const line = await p.page.evaluate(() => getComputedStyle(document.querySelector('#list-table tbody tr'), '::before').content);
    assert.equal(line, '"第 2 行"');
    await p.close();
  });

  it('shows each row\'s channel and both codes in view at 360 and 1280 px, for CHIRP, kHz and RT Systems lists', async () => {
    const fixtures = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../lists/tests/fixtures');
    for (const file of ['chirp.csv', 'khz.csv', 'rt_systems.csv']) {
      for (const device of [{ ...PHONE, viewport: { width: 360, height: 740 } }, DESKTOP]) {
        const width = device.viewport.width;
        const p = await openPage(shared.browser, singleFile(), device);
        await openList(p, file, readFileSync(path.join(fixtures, file)));
        const rows = await p.page.evaluate(() => [...document.querySelectorAll('#list-table tbody tr')].map((tr) => {
          const box = (e) => {
            const r = e.getBoundingClientRect();
            const top = document.elementFromPoint(r.left + Math.min(r.width / 2, 8), r.top + r.height / 2);
            return { left: r.left, right: r.right, width: r.width, text: e.textContent, drawn: e.contains(top) };
          };
          // Each row brought into view, as a thumb or a wheel brings it.
          tr.scrollIntoView({ block: 'center' });
          const name = tr.querySelector('[data-role=name]');
          return { name: name ? box(name) : null, codes: [...tr.querySelectorAll('[data-role^=code]')].map(box) };
        }));
        assert.ok(rows.length >= 5, `${file} at ${width} px: ${rows.length} rows`);
        for (const [i, r] of rows.entries()) {
          const where = `${file} at ${width} px, row ${i + 1}`;
          assert.equal(r.codes.length, 2, where);
          for (const b of [...(r.name ? [r.name] : []), ...r.codes]) {
            assert.ok(b.width > 0 && b.left >= 0 && b.right <= width && b.drawn, `${where}: "${b.text}" at ${b.left}–${b.right}`);
          }
        }
        assert.ok(await p.page.evaluate((w) => document.scrollingElement.scrollWidth <= w, width), `${file} at ${width} px: no sideways scroll`);
        await p.close();
      }
    }
  });

  it('keeps a wide list\'s channel and codes in view on a desktop, the rest scrolling between them', async () => {
    // CHIRP's export, all 21 columns, with a long comment.
    const columns = 'Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE';
    const row = (i) => `${i},Repeater ${i},43${i}.000000,+,5.000000,Tone,88.5,88.5,023,NN,023,Tone->Tone,FM,25.00,,50W,${'a long comment '.repeat(4)},,,,`;
    const list = Buffer.from(`${[columns, ...Array.from({ length: 5 }, (_, i) => row(i))].join('\r\n')}\r\n`);
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    await openList(p, 'chirp21.csv', list);
    const width = DESKTOP.viewport.width;
    const seen = () => p.page.evaluate(() => {
      const region = document.querySelector('.list-table');
      const cells = [...document.querySelectorAll('#list-table tr')].map((tr) => ['name', 'code1', 'code2'].map((role) => {
        const e = tr.querySelector(`[data-role=${role}]`);
        const r = e.getBoundingClientRect();
        // What is drawn at the cell's middle is the cell: nothing covers it.
        const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
        return { text: e.textContent, left: r.left, right: r.right, drawn: e.contains(top) };
      }));
      return { cells, region: [region.clientWidth, region.scrollWidth], left: region.getBoundingClientRect().left };
    });
    const check = async (when) => {
      const { cells, region, left } = await seen();
      assert.ok(region[0] >= width - 48, `${when}: the table as wide as the window (${region[0]} px)`);
      assert.ok(region[1] > region[0], `${when}: the list is wider than the window, and scrolls`);
      for (const [name, rx, tx] of cells) {
        for (const c of [name, rx, tx]) assert.ok(c.left >= 0 && c.right <= width && c.drawn, `${when}: "${c.text}" at ${c.left}–${c.right}`);
        assert.ok(Math.abs(name.left - left) < 2 && name.right <= rx.left && rx.right <= tx.left + 0.5,
          `${when}: the channel at the left, the codes beside it: ${JSON.stringify([left, name, rx, tx])}`);
      }
      assert.deepEqual(cells[0].map((c) => c.text), ['Location', 'rx_code', 'tx_code']);
    };
    await check('opened');
    await p.page.evaluate(() => { document.querySelector('.list-table').scrollLeft = 400; });
    await check('scrolled');
    await p.close();
  });
});
