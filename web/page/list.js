// Whole channel lists below the window: a list opened or dropped is coded
// by the command line's list coder inside the list module (listModule()
// gives it), shown as a table
// (its own columns, the codes in a fixed-width face, each row with a
// problem marked with the command line's words for it), saved as the bytes
// `zelvo-code csv` writes, and printed as a channel sheet; its words in
// the reader's language (words gives them, and the module's language).
function startLists(listModule, words) {
  const { say } = words;
  // The texts this script adds to the page's own, in the language chosen
  // when each is said.
  const texts = {
    get coding() { return say('正在编码'); },
    get stop() { return say('停止编码'); },
    get stopped() { return say('已停止编码'); },
    cut: '…',
    get cutSaid() { return say('（已截断，保存的文件完整）'); },
    get moreCells() { return say('更多栏'); },
    moreCellsOf: (count) => say('另有 {0} 栏', count),
    printed: (shown, all) => say('只打印前 {0} 行，共 {1} 行', shown, all),
  };
  const element = (id) => document.getElementById(id);
  const section = element('lists');
  const said = element('list-said');
  const table = element('list-table');
  const actions = element('list-actions');
  let saved = null;
  let savedName = '';

  const cell = (tag, text, className) => {
    const e = document.createElement(tag);
    e.textContent = text;
    if (className) e.className = className;
    return e;
  };

  // A table of more rows than this would take the phone minutes to lay
  // out for print; the rest of the list is saved all the same.
  const SHOWN_ROWS = 10000;
  // The cells of a row the table shows; those past them are one mark. (A
  // row of thousands of cells would make every row as wide.)
  const SHOWN_CELLS = 64;
  // The rows in the document: those near the view, more than a tall
  // screen shows (some 2,900 px), few enough to lay out within a frame or
  // two (10,000 rows at once take a mid-range phone seven seconds). The
  // rest stand as room of their height above and below them, so that a
  // row deep in the list costs a block to reach, not the whole table.
  const WINDOW_ROWS = 200;
  // Moves the rows in the document to follow the view; puts every row in
  // it, for print.
  let followView = () => {};
  let allRows = () => {};
  let following = false;
  const follow = () => {
    if (following) return;
    following = true;
    requestAnimationFrame(() => {
      following = false;
      followView();
    });
  };
  window.addEventListener('scroll', follow, { passive: true });
  // What the printed sheet says of a list longer than the table.
  const printedCount = cell('p', '');
  element('sheet-date').before(printedCount);

  const clear = () => {
    followView = () => {};
    allRows = () => {};
    table.replaceChildren();
    table.removeAttribute('aria-rowcount');
    printedCount.textContent = '';
    choose([], new Map(), '');
  };

  // A cell cut short as it was read says so, to the eye and to a screen
  // reader; the saved list has it whole.
  const cutMark = document.createElement('span');
  cutMark.append(Object.assign(cell('span', texts.cut), { ariaHidden: 'true' }), cell('span', texts.cutSaid, 'unseen'));

  // coded: the list as the list worker codes it (its table read through
  // the list module's tableOf).
  const show = (name, coded, calculator) => {
    clear();
    const records = calculator.tableOf(coded.table);
    const shownRows = Math.max(records.length - 1, 0);
    const problems = new Map();
    for (const p of coded.problems) {
      if (!problems.has(p.line)) problems.set(p.line, []);
      problems.get(p.line).push(p.text);
    }
    // What is said of the whole list (half a UTF-16 unit left at its end).
    const ofList = problems.get(0) ?? [];
    problems.delete(0);
    if (!records.length) {
      const [first, ...next] = coded.problems.map((p) => p.text);
      said.textContent = say('{0}：{1}', name, first) + next.map((text) => say('；{0}', text)).join('');
      actions.hidden = true;
      saved = null;
      return;
    }
    const header = records.row(0);
    // What a row shows on a phone, and a sheet prints unless told not to:
    // the column that names its channel, those its frequencies are read
    // from, and its codes, as the module found them.
    const { columns } = coded;
    const roles = new Map();
    for (const at of [columns.receive, columns.transmit, columns.duplex, columns.offset]) if (at !== null) roles.set(at, 'freq');
    const codes = [columns.rx_code, columns.tx_code].filter((at) => at !== null).sort((a, b) => a - b);
    codes.forEach((at, k) => roles.set(at, `code${k + 1}`));
    if (columns.channel !== null) roles.set(columns.channel, 'name');
    const codeColumns = new Set(codes);
    const width = Math.min(coded.widest, SHOWN_CELLS);
    const wider = coded.widest > width;
    table.classList.toggle('no-channel', columns.channel === null);
    const head = table.createTHead().insertRow();
    // A screen reader says the whole list's rows, not those added so far.
    table.setAttribute('aria-rowcount', shownRows + 1);
    head.setAttribute('aria-rowindex', 1);
    const names = [];
    const roled = (e, i) => {
      if (roles.has(i)) e.dataset.role = roles.get(i);
      return e;
    };
    for (let i = 0; i < width; ++i) {
      const th = roled(cell('th', header.cells[i] ?? '', codeColumns.has(i) ? 'code' : ''), i);
      th.scope = 'col';
      // A column the list leaves unnamed (or a row's cells past the
      // header's) is named by its place, for a screen reader.
      if (!th.textContent) th.append(cell('span', say('第 {0} 栏', i + 1), 'unseen'));
      if (header.cut[i]) th.append(cutMark.cloneNode(true));
      names.push(th.textContent);
      head.append(th);
    }
    if (wider) {
      head.append(Object.assign(cell('th', texts.moreCells), { scope: 'col' }));
      names.push(texts.moreCells);
    }
    head.append(Object.assign(cell('th', say('问题'), 'why'), { scope: 'col' }));
    names.push(say('问题'));
    // Each row a copy of one of empty cells, the body filled before it is
    // put in the table (insertRow() counts the rows before it at every row).
    // A cell carries its column's name, which a phone shows above it; the
    // last holds the row's problem and the button that shows its other
    // cells on a phone.
    const blank = document.createElement('tr');
    for (let i = 0; i < width + wider; ++i) {
      const td = roled(cell('td', '', codeColumns.has(i) ? 'code' : ''), i);
      td.dataset.column = names[i];
      blank.append(td);
    }
    const last = cell('td', '', 'why');
    last.append(cell('span', ''), Object.assign(cell('button', '', 'more'), { type: 'button' }));
    last.lastChild.setAttribute('aria-expanded', 'false');
    last.lastChild.setAttribute('aria-label', say('其他栏'));
    // What the button shows on a phone, shut and open (the style sheet's).
    Object.assign(last.lastChild.dataset, { shut: say('其他栏'), open: say('收起') });
    blank.append(last);
    const body = document.createElement('tbody');
    // Shown row k (from 0) as a row of the table.
    const rowOf = (k) => {
      const row = records.row(k + 1);
      const tr = blank.cloneNode(true);
      tr.setAttribute('aria-rowindex', k + 2);
      let td = tr.firstChild;
      for (let i = 0; i < width; ++i, td = td.nextSibling) {
        td.textContent = row.cells[i] ?? '';
        if (row.cut[i]) td.append(cutMark.cloneNode(true));
      }
      if (wider) {
        if (row.count > width) td.textContent = texts.moreCellsOf(row.count - width);
        td = td.nextSibling;
      }
      if (columns.channel === null) tr.dataset.line = say('第 {0} 行', row.line);
      const why = problems.get(row.line);
      if (why) {
        td.firstChild.textContent = why.join('\n');
        tr.className = 'refused';
      }
      return tr;
    };
    // Rows [from, to) are in the document; a row is some rowHeight px
    // high, as those in it are on average.
    let from = 0;
    let to = 0;
    let rowHeight = 0;
    const place = (start, end) => {
      start = Math.max(0, Math.min(start, shownRows));
      end = Math.max(start, Math.min(end, shownRows));
      if (start >= to || end <= from) {
        body.replaceChildren();
        from = to = start;
      }
      // Those that leave the view's neighbourhood, then those that come.
      for (; from < start; ++from) body.firstChild.remove();
      for (; to > end; --to) body.lastChild.remove();
      const before = document.createDocumentFragment();
      for (let k = start; k < from; ++k) before.append(rowOf(k));
      body.prepend(before);
      const after = document.createDocumentFragment();
      for (let k = to; k < end; ++k) after.append(rowOf(k));
      body.append(after);
      [from, to] = [start, end];
      if (body.rows.length) {
        rowHeight = (body.lastChild.getBoundingClientRect().bottom - body.firstChild.getBoundingClientRect().top) / body.rows.length;
      }
      body.style.setProperty('--above', `${from * rowHeight}px`);
      body.style.setProperty('--below', `${(shownRows - to) * rowHeight}px`);
    };
    followView = () => {
      if (!rowHeight) return;
      // The row at the top of the view, and how many the view holds.
      const first = Math.floor(-body.getBoundingClientRect().top / rowHeight);
      const seen = Math.ceil(window.innerHeight / rowHeight);
      const margin = WINDOW_ROWS / 4;
      // (Every row, once printed, until the page is scrolled.)
      if ((first < from + margin && from > 0) || (first + seen > to - margin && to < shownRows) || to - from > WINDOW_ROWS) {
        const start = Math.max(0, first + Math.floor(seen / 2) - WINDOW_ROWS / 2);
        place(start, start + WINDOW_ROWS);
      }
    };
    allRows = () => place(0, shownRows);
    table.append(body);
    // Half a window at first, the sooner drawn; more as the page scrolls.
    place(0, WINDOW_ROWS / 2);
    // Problems of no row shown (a quote left open at the end, rows past
    // those shown).
    const all = coded.listRows;
    const more = all > shownRows ? say('（只显示前 {0} 行，保存的文件包含全部 {1} 行）', shownRows, all) : '';
    const others = coded.rest ? say('；另有 {0} 个问题，第一个：{1}', coded.rest, coded.firstRest) : '';
    const whole = ofList.map((text) => say('；{0}', text)).join('');
    said.textContent = say('{0}：{1} 行，{2} 行有问题', name, all, coded.refused) + more + others + whole;
    if (all > shownRows) printedCount.textContent = texts.printed(shownRows, all);
    element('sheet-name').textContent = name;
    // The date as zh-CN writes it (year/month/day), put together here: the
    // first toLocaleDateString() loads the locale's date data, which holds
    // up the table's first frame by 15 ms.
    const today = new Date();
    element('sheet-date').textContent = `${today.getFullYear()}/${today.getMonth() + 1}/${today.getDate()}`;
    // A header with no row under it has nothing to save or print.
    saved = all ? coded.saved : null;
    // Saved as CSV whatever the file was called, or as text when it is the
    // UTF-16 tab-separated text a spreadsheet saves as "Unicode text".
    const text = coded.encoding !== 0 && coded.separator === '\t';
    savedName = name.replace(/\.[^.]*$/, '') + say('-代码{0}', text ? '.txt' : '.csv');
    actions.hidden = !saved;
    choose(names, roles, `${name}  ${element('sheet-date').textContent}`);
  };

  // The columns the sheet prints, one box for each: by default those a
  // phone shows of a row, and the problems. Those left out, and the
  // list's name and date at the foot of every sheet, are a style sheet of
  // the list's own, put together from it here.
  const chooser = element('print-columns');
  const sheetStyle = new CSSStyleSheet();
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheetStyle];
  let footer = '';
  const cssText = (text) => `"${text.replace(/[\\"]/g, '\\$&').replace(/[\n\r]/g, ' ')}"`;
  // Each sheet's number and the count, as the words put them.
  const pageCount = () => say('第 {0} / {1} 页', '\0', '\x01').split(/([\0\x01])/)
    .map((part) => (part === '\0' ? 'counter(page)' : part === '\x01' ? 'counter(pages)' : cssText(part))).join(' ');
  const printRules = () => {
    const left = [...chooser.querySelectorAll('input')].flatMap((box, i) => (box.checked ? [] : [`#list-table tr>:nth-child(${i + 1})`]));
    sheetStyle.replaceSync(`@page{@bottom-left{content:${cssText(footer)}}@bottom-right{content:${pageCount()}}}` +
      (left.length ? `@media print{${left.join(',')}{display:none}}` : ''));
  };
  const choose = (names, roles, foot) => {
    footer = foot;
    chooser.replaceChildren(...names.map((n, i) => {
      const label = cell('label', '');
      const box = Object.assign(document.createElement('input'), { type: 'checkbox' });
      box.checked = roles.has(i) || i === names.length - 1;
      label.append(box, ` ${n}`);
      return label;
    }));
    printRules();
  };
  chooser.addEventListener('change', printRules);
  // A row's other cells, on a phone, one tap away.
  table.addEventListener('click', (event) => {
    const more = event.target.closest('button.more');
    if (!more) return;
    const shown = more.closest('tr').classList.toggle('open');
    more.setAttribute('aria-expanded', `${shown}`);
  });

  // While a list is coded: how far, and a button to stop.
  const progress = document.createElement('progress');
  const stopButton = Object.assign(cell('button', texts.stop, 'list-button'), { type: 'button' });
  const working = cell('p', '', 'list-working');
  const progressLabel = Object.assign(cell('span', texts.coding), { id: 'list-coding' });
  progress.setAttribute('aria-labelledby', progressLabel.id);
  working.append(progressLabel, ' ', progress, ' ', stopButton);
  // (The button hidden too: no stop in the tab order with nothing to stop.)
  const showWorking = (shown) => {
    working.hidden = !shown;
    stopButton.hidden = !shown;
  };
  showWorking(false);
  said.before(working);
  // The worker coding a list, ended to stop it; and what a stop does.
  let worker = null;
  let stopped = () => {};
  let workerSource = null;
  const finished = () => {
    worker?.terminate();
    worker = null;
    showWorking(false);
  };
  // The list coded in a worker of its own, so that the page answers
  // throughout: the file read there piece by piece, the coded list kept as
  // a Blob, and only the table's first rows handed back.
  const codedApart = (calculator, file) => new Promise((resolve, reject) => {
    workerSource ??= URL.createObjectURL(new Blob([`${loadCalculator}\n(${codeListApart})();\n`], { type: 'text/javascript' }));
    worker = new Worker(workerSource);
    stopped = () => {
      finished();
      reject(new Error(texts.stopped));
    };
    worker.onmessage = ({ data }) => {
      if (data.size) {
        progress.max = data.size;
        progress.value = data.read;
        return;
      }
      finished();
      if (data.coded?.status === 3 || !data.coded) reject(new Error(data.fault)); else resolve(data.coded);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      finished();
      reject(new Error(event.message));
    };
    worker.postMessage({ module: calculator.module, file, rows: SHOWN_ROWS, cells: SHOWN_CELLS, language: words.language() });
  });
  stopButton.addEventListener('click', () => stopped());

  // Which list was opened last: a list opened while another is coded
  // stops that one, which then says nothing.
  let opened = 0;
  const open = async (file) => {
    if (!file) return;
    const mine = ++opened;
    stopped();
    clear();
    actions.hidden = true;
    saved = null;
    progress.removeAttribute('value');
    showWorking(true);
    let calculator = null;
    try {
      calculator = await listModule();
      show(file.name, await codedApart(calculator, file), calculator);
    } catch (fault) {
      if (mine !== opened) return;
      finished();
      clear();
      actions.hidden = true;
      saved = null;
      // Stopped; or a file that cannot be read, or one too large for the
      // phone's memory.
      said.textContent = fault?.message === texts.stopped ? say('{0}：{1}', file.name, texts.stopped)
        : say('{0}：无法读取或编码这个文件（文件太大或无法打开）', file.name);
    }
  };

  element('list-file').addEventListener('change', (event) => open(event.target.files[0]));
  // A file dropped anywhere on the page is a list to code, never a page
  // to leave for.
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    open(event.dataTransfer.files[0]);
  });
  element('list-save').addEventListener('click', () => {
    if (!saved) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(saved);
    link.download = savedName;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });
  // The sheet is the whole list shown, every row in the table first (they
  // stay until the page is next scrolled).
  window.addEventListener('beforeprint', () => allRows());
  element('list-print').addEventListener('click', () => {
    allRows();
    window.print();
  });

  return section;
}

// A channel list coded in a worker (its source is this function's, after
// loadCalculator's): handed the list module compiled, the file and how
// much of its table to keep, it reads the file in blocks, says how far it
// has read after each, and hands back the coded list as a Blob with its
// table, problems and summary.
function codeListApart() {
  onmessage = async ({ data: { module, file, rows, cells, language } }) => {
    const calculator = await loadCalculator(module);
    const files = new FileReaderSync();
    // A few MB a read, kept until the module has taken them.
    const BLOCK = 1 << 22;
    let held = null;  // none read yet
    let from = 0;
    let read = 0;
    let fault = '';
    // The coded list in parts, gathered into one Blob now and then.
    let saved = new Blob([]);
    let parts = [];
    let partBytes = 0;
    const coded = calculator.codeListRead((buffer) => {
      if (held === null || from === held.length) {
        // A file that seems empty is read whole: one gone since it was
        // chosen seems so, and then fails to read.
        if (held !== null && read >= file.size) return 0;
        try {
          held = new Uint8Array(files.readAsArrayBuffer(file.size ? file.slice(read, read + BLOCK) : file));
        } catch (e) {
          fault = `${e}`;
          return -1;
        }
        if (!held.length) return file.size ? -1 : 0;
        from = 0;
        read += held.length;
        postMessage({ read, size: file.size });
      }
      const count = Math.min(buffer.length, held.length - from);
      buffer.set(held.subarray(from, from + count));
      from += count;
      return count;
    }, (bytes) => {
      parts.push(bytes.slice());
      partBytes += bytes.length;
      if (partBytes < 1 << 25) return;
      saved = new Blob([saved, ...parts]);
      parts = [];
      partBytes = 0;
    }, file.name, rows, cells, language);
    coded.saved = new Blob([saved, ...parts], { type: 'text/csv' });
    postMessage({ coded, fault }, [coded.table.buffer]);
  };
}
