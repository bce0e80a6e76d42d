// Whole channel lists in the page, as a technician uses them on a phone:
// every list of the command line's tests opened, shown and saved back as
// the bytes `zelvo-code csv` writes for it; a dropped list; the printed
// channel sheet.
//
//   node list_test.mjs BUILD_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { DESKTOP, PHONE, axeViolations, browserAndSite, openPage } from './browser.mjs';
import { commandLineCases } from './command_line_cases.mjs';
import { RECEIVE, TRANSMIT, codeOf, placeholder } from './expected_code.mjs';
import { serveFolder } from './static_server.mjs';

const [buildDir, screenshotDir] = process.argv.slice(2).map((p) => path.resolve(p));
const shared = browserAndSite(path.join(buildDir, 'site'));
const singleFile = () => pathToFileURL(path.join(buildDir, 'zelvo.html')).href;
const lists = commandLineCases().filter((c) => c.args[0] === 'csv' && c.list !== null);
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

// Scrolls to the end of the table, as far as a user would to reach its last
// row: rows are added as the end of those shown nears the screen.
async function scrollToEnd(p) {
  for (;;) {
    const [shown, all] = await p.page.evaluate(() => {
      const table = document.getElementById('list-table');
      return [table.rows.length, Number(table.getAttribute('aria-rowcount'))];
    });
    if (shown >= all) return;
    await p.page.evaluate(() => window.scrollTo(0, document.scrollingElement.scrollHeight));
    await p.page.waitForFunction((n) => document.getElementById('list-table').rows.length > n, shown);
  }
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
      assert.equal(saved.name, opened.replace(/\.csv$/, '-代码.csv'));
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
    // before it in order.
    await scrollToEnd(p);
    const all = await shownTable(p);
    assert.equal(all.length, rows + 1);
    assert.deepEqual(all.slice(1).map((r) => r.cells.slice(0, 5)), Array.from({ length: rows }, (_, i) => cellsOf(i)));
    assert.deepEqual(all.slice(1).map((r) => r.refused), Array.from({ length: rows }, (_, i) => i === 7));
    assert.deepEqual(await rowIndexes(p), everyIndex);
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

  it('says so plainly for a file it cannot read', async () => {
    const p = await openPage(shared.browser, singleFile(), DESKTOP);
    const before = await p.page.locator('#list-said').textContent();
    // A file gone between choosing and reading fails to read.
    await p.page.evaluate(() => {
      const input = document.getElementById('list-file');
      const broken = new File(['x'], 'gone.csv');
      Object.defineProperty(broken, 'arrayBuffer', { value: () => Promise.reject(new DOMException('gone', 'NotReadableError')) });
      Object.defineProperty(input, 'files', { value: [broken] });
      input.dispatchEvent(new Event('change'));
    });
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

  it('prints as a channel sheet: A4 landscape, the list\'s name and date at the top, codes large', async () => {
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
    // A4 landscape: 297 x 210 mm, in points.
    assert.ok(Math.abs(Number(box[1]) - 841.89) < 1 && Math.abs(Number(box[2]) - 595.28) < 1, `${box[1]} x ${box[2]}`);
    if (screenshotDir) await p.page.screenshot({ path: path.join(screenshotDir, 'list-print.png'), fullPage: true });
    await p.close();
  });
});
