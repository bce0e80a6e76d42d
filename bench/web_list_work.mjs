// How the page holds up while it codes a long channel list, in headless
// Chromium, the single file from file://:
//   million: a 1,000,000-row kHz list (one row in ten off the step), at the
//            machine's speed and with the CPU slowed 4 x: the longest task
//            of the page's main thread from the file chosen to a second
//            after its table is shown (PerformanceObserver 'longtask', which
//            sees tasks of 50 ms and more, and the longest gap between two
//            animation frames), and the time to the first rows shown;
//   wide:    2,000 rows, one of them with 2,000 extra separators, chosen to
//            shown;
//   deep:    a 10,000-row list scrolled straight to rows deep in it: the
//            longest time to the rows drawn;
//   huge:    a list of some 200 MB coded and saved, the saved bytes against
//            those `zelvo-code csv` writes for it, and the browser's memory
//            (its processes' resident memory together) before it is chosen
//            and at its peak until its table is shown.
// Prints one JSON line:
//   {"million": {"rows", "list_bytes", "longest_ms", "longest_frame_gap_ms",
//     "first_rows_ms", "throttled": {...the same...}},
//    "wide": {"ms"}, "deep": {"ms", "throttled_ms"}, "huge": {"list_bytes", "ms", "save_ms", "same"}}
//
//   node web_list_work.mjs SINGLE_FILE ZELVO_CODE WORK_DIR [HUGE_MB]
// ZELVO_CHROMIUM names the browser (default /usr/bin/chromium).
import { spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { createReadStream, createWriteStream, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { chromium } from 'playwright-core';

const [singleFile, zelvoCode, workDir, hugeText] = process.argv.slice(2);
const hugeBytes = Number(hugeText ?? 200) * 1e6;

// Rows as technicians keep them: a name, the two frequencies in kHz and a
// note; every tenth row off the channel step.
const row = (i) => {
  const rx = 400000 + 25 * (i % 4801);
  return `ch${i},${rx},${i % 10 === 9 ? rx + 10 : rx},note ${i}`;
};
const listOf = (rows) => Buffer.from(`name,rx,tx,note\r\n${Array.from({ length: rows }, (_, i) => row(i)).join('\r\n')}\r\n`);

const browser = await chromium.launch({
  executablePath: process.env.ZELVO_CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync'],
});

// A fresh page of the single file, at CPU rate `rate`, with the probes in
// place: the longest task and frame gap from the file chosen, and the time
// of the first frame after the list is said (as web_list.mjs times it).
async function probedPage(rate) {
  const context = await browser.newContext({ locale: 'zh-CN', acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(pathToFileURL(singleFile).href);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.evaluate(() => {
    const probe = { longest: 0, gap: 0, chosen: null, shown: null, last: null };
    window.zelvoProbe = probe;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) if (probe.chosen !== null && e.startTime >= probe.chosen) probe.longest = Math.max(probe.longest, e.duration);
    }).observe({ type: 'longtask' });
    const frame = (t) => {
      if (probe.last !== null) probe.gap = Math.max(probe.gap, t - probe.last);
      probe.last = t;
      requestAnimationFrame(frame);
    };
    const said = document.getElementById('list-said');
    new MutationObserver(() => {
      const after = new MessageChannel();
      after.port1.onmessage = () => { probe.shown = performance.now(); };
      requestAnimationFrame(() => after.port2.postMessage(null));
    }).observe(said, { childList: true });
    document.getElementById('list-file').addEventListener('change', () => {
      probe.chosen = performance.now();
      probe.last = null;
      requestAnimationFrame(frame);
    }, { capture: true });
  });
  return { context, page };
}

// Chooses the list (bytes, or a file's path) and waits until its table is
// shown and a second more; the probe's figures.
async function coded(page, list, timeout) {
  await page.locator('#list-file').setInputFiles(typeof list === 'string' ? list
    : { name: 'channels.csv', mimeType: 'text/csv', buffer: list });
  await page.waitForFunction(() => window.zelvoProbe.shown !== null, null, { timeout, polling: 100 });
  await page.waitForTimeout(1000);
  return page.evaluate(() => {
    const p = window.zelvoProbe;
    return { longest_ms: p.longest, longest_frame_gap_ms: p.gap, first_rows_ms: p.shown - p.chosen, rows_shown: document.querySelectorAll('#list-table tbody tr').length };
  });
}

async function million() {
  const rows = 1000000;
  const list = listOf(rows);
  const result = { rows, list_bytes: list.length };
  for (const [rate, key] of [[1, null], [4, 'throttled']]) {
    const { context, page } = await probedPage(rate);
    try {
      const figures = await coded(page, list, 300000);
      if (key) result[key] = figures; else Object.assign(result, figures);
    } finally {
      await context.close();
    }
  }
  return result;
}

async function wide() {
  const rows = Array.from({ length: 2000 }, (_, i) => `${row(i)}${i === 1000 ? ','.repeat(2000) : ''}`);
  const { context, page } = await probedPage(1);
  try {
    const figures = await coded(page, Buffer.from(`name,rx,tx,note\n${rows.join('\n')}\n`), 300000);
    return { ms: figures.first_rows_ms, longest_ms: figures.longest_ms };
  } finally {
    await context.close();
  }
}

// A 10,000-row list scrolled straight to rows deep in it, at the machine's
// speed and slowed 4 x: the time from the scroll to the second frame after
// it, by which the rows for the view are in and drawn, the longest of a
// few jumps.
async function deep() {
  const result = {};
  for (const [rate, key] of [[1, 'ms'], [4, 'throttled_ms']]) {
    const { context, page } = await probedPage(rate);
    try {
      await coded(page, listOf(10000), 300000);
      result[key] = await page.evaluate(async () => {
        const body = document.querySelector('#list-table tbody');
        const frames = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        let longest = 0;
        for (const row of [5000, 9900, 2000, 9990, 100]) {
          const top = body.getBoundingClientRect().top + window.scrollY;
          const height = body.getBoundingClientRect().height / 10000;
          const started = performance.now();
          window.scrollTo(0, top + row * height);
          await frames();
          longest = Math.max(longest, performance.now() - started);
          if (!document.querySelector(`#list-table tr[aria-rowindex="${row + 2}"]`)) throw new Error(`row ${row} not shown`);
        }
        return longest;
      });
    } finally {
      await context.close();
    }
  }
  return result;
}

// The browser's processes' resident memory together, in bytes, sampled
// every 100 ms until stopped: its peak.
function memoryPeak() {
  // (The browser is this script's child.)
  const root = process.pid;
  const ofProc = (pid, file) => readFileSync(`/proc/${pid}/${file}`, 'utf8');
  const sample = () => {
    const parents = new Map();
    for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
      try {
        parents.set(Number(pid), Number(ofProc(pid, 'stat').replace(/^.*\) /s, '').split(' ')[1]));
      } catch {
        // gone meanwhile
      }
    }
    const ours = new Set([root]);
    for (let grew = true; grew;) {
      grew = false;
      for (const [pid, parent] of parents) if (ours.has(parent) && !ours.has(pid)) ours.add(pid), grew = true;
    }
    let bytes = 0;
    for (const pid of ours) {
      try {
        bytes += Number(/VmRSS:\s+(\d+)/.exec(ofProc(pid, 'status'))?.[1] ?? 0) * 1024;
      } catch {
        // gone meanwhile
      }
    }
    return bytes;
  };
  let peak = sample();
  const timer = setInterval(() => { peak = Math.max(peak, sample()); }, 100);
  return () => {
    clearInterval(timer);
    return Math.max(peak, sample());
  };
}

// The SHA-256 of a stream's bytes.
const digest = (stream) => new Promise((resolve, reject) => {
  const hash = createHash('sha256');
  stream.on('data', (d) => hash.update(d)).on('end', () => resolve(hash.digest('hex'))).on('error', reject);
});

async function huge() {
  const file = path.join(workDir, 'web_huge_list.csv');
  const out = createWriteStream(file);
  out.write('name,rx,tx,note\r\n');
  let written = 0;
  for (let i = 0; written < hugeBytes; i += 10000) {
    const block = `${Array.from({ length: 10000 }, (_, k) => row(i + k)).join('\r\n')}\r\n`;
    written += block.length;
    if (!out.write(block)) await new Promise((resolve) => out.once('drain', resolve));
  }
  await new Promise((resolve) => out.end(resolve));
  try {
    const command = spawn(zelvoCode, ['csv', file], { stdio: ['ignore', 'pipe', 'ignore'] });
    const expected = await digest(command.stdout);
    const { context, page } = await probedPage(1);
    try {
      const before = memoryPeak()();
      const peak = memoryPeak();
      const figures = await coded(page, file, 1200000);
      const memory = { before_bytes: before, peak_bytes: peak() };
      const started = Date.now();
      const [download] = await Promise.all([page.waitForEvent('download', { timeout: 600000 }), page.locator('#list-save').click()]);
      const saved = await download.path();
      const save_ms = Date.now() - started;
      const same = (await digest(createReadStream(saved))) === expected;
      return { list_bytes: statSync(file).size, saved_bytes: statSync(saved).size, ms: figures.first_rows_ms, longest_ms: figures.longest_ms, save_ms, same: same ? 1 : 0, ...memory };
    } finally {
      await context.close();
    }
  } finally {
    rmSync(file, { force: true });
  }
}

const result = {};
try {
  for (const [name, measure] of [['million', million], ['wide', wide], ['deep', deep], ['huge', huge]]) {
    try {
      result[name] = await measure();
    } catch (e) {
      result[name] = { error: String(e).slice(0, 300) };
    }
  }
} finally {
  await browser.close();
}
console.log(JSON.stringify(result));
