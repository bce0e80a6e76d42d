// Whole channel lists below the window: a list opened or dropped is coded
// by the command line's list coder inside the list module (listModule()
// gives it), shown as a table
// (its own columns, the codes in a fixed-width face, each row with a
// problem marked with the command line's words for it), saved as the bytes
// `zelvo-code csv` writes, and printed as a channel sheet.
function startLists(listModule) {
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
  // The rows put in the table at first, and added each time its last row
  // nears the screen: more than a tall screen shows (some 2,900 px), few
  // enough to lay out within a frame or two (10,000 rows at once take a
  // mid-range phone seven seconds).
  const BLOCK_ROWS = 100;
  // Adds that many more of the shown list's rows to its table.
  let addRows = () => {};
  const nearEnd = new IntersectionObserver((seen) => {
    if (seen.some((e) => e.isIntersecting)) addRows(BLOCK_ROWS);
  }, { rootMargin: '0px 0px 100% 0px' });

  const clear = () => {
    nearEnd.disconnect();
    addRows = () => {};
    table.replaceChildren();
    table.removeAttribute('aria-rowcount');
    choose([], new Map(), '');
  };

  const show = (name, coded) => {
    clear();
    const [header, ...all] = coded.rows;
    const rows = all.slice(0, SHOWN_ROWS);
    const problems = new Map();
    for (const p of coded.problems) {
      if (!problems.has(p.line)) problems.set(p.line, []);
      problems.get(p.line).push(p.text);
    }
    // What is said of the whole list (half a UTF-16 unit left at its end).
    const ofList = problems.get(0) ?? [];
    problems.delete(0);
    if (!header) {
      said.textContent = `${name}：${coded.problems.map((p) => p.text).join('；')}`;
      actions.hidden = true;
      saved = null;
      return;
    }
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
    const width = coded.rows.reduce((most, r) => Math.max(most, r.cells.length), 0);
    table.classList.toggle('no-channel', columns.channel === null);
    const head = table.createTHead().insertRow();
    // A screen reader says the whole list's rows, not those added so far.
    table.setAttribute('aria-rowcount', rows.length + 1);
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
      if (!th.textContent) th.append(cell('span', `第 ${i + 1} 栏`, 'unseen'));
      names.push(th.textContent);
      head.append(th);
    }
    head.append(Object.assign(cell('th', '问题', 'why'), { scope: 'col' }));
    names.push('问题');
    // Each row a copy of one of empty cells, the body filled before it is
    // put in the table (insertRow() counts the rows before it at every row).
    // A cell carries its column's name, which a phone shows above it; the
    // last holds the row's problem and the button that shows its other
    // cells on a phone.
    const blank = document.createElement('tr');
    for (let i = 0; i < width; ++i) {
      const td = roled(cell('td', '', codeColumns.has(i) ? 'code' : ''), i);
      td.dataset.column = names[i];
      blank.append(td);
    }
    const last = cell('td', '', 'why');
    last.append(cell('span', ''), Object.assign(cell('button', '', 'more'), { type: 'button' }));
    last.lastChild.setAttribute('aria-expanded', 'false');
    last.lastChild.setAttribute('aria-label', '其他栏');
    blank.append(last);
    const whys = rows.map((row) => {
      const why = problems.get(row.line) ?? [];
      problems.delete(row.line);
      return why;
    });
    const body = document.createElement('tbody');
    let added = 0;
    addRows = (count) => {
      const block = document.createDocumentFragment();
      for (const end = Math.min(rows.length, added + count); added < end; ++added) {
        const tr = blank.cloneNode(true);
        tr.setAttribute('aria-rowindex', added + 2);
        let td = tr.firstChild;
        for (let i = 0; i < width; ++i, td = td.nextSibling) td.textContent = rows[added].cells[i] ?? '';
        if (columns.channel === null) tr.dataset.line = `第 ${rows[added].line} 行`;
        if (whys[added].length) {
          td.firstChild.textContent = whys[added].join('\n');
          tr.className = 'refused';
        }
        block.append(tr);
      }
      body.append(block);
      nearEnd.disconnect();
      if (added < rows.length) nearEnd.observe(body.lastChild);
    };
    addRows(BLOCK_ROWS);
    table.append(body);
    // Problems of no row shown (a quote left open at the end, rows past
    // those shown).
    const rest = [...problems.values()].flat();
    const more = all.length > rows.length ? `（只显示前 ${rows.length} 行，保存的文件包含全部 ${all.length} 行）` : '';
    const others = rest.length ? `；另有 ${rest.length} 个问题，第一个：${rest[0]}` : '';
    const problemLines = new Set(coded.problems.map((p) => p.line));
    const refusedRows = all.filter((r) => problemLines.has(r.line)).length;
    const whole = ofList.map((text) => `；${text}`).join('');
    said.textContent = `${name}：${all.length} 行，${refusedRows} 行有问题${more}${others}${whole}`;
    element('sheet-name').textContent = name;
    // The date as zh-CN writes it (year/month/day), put together here: the
    // first toLocaleDateString() loads the locale's date data, which holds
    // up the table's first frame by 15 ms.
    const today = new Date();
    element('sheet-date').textContent = `${today.getFullYear()}/${today.getMonth() + 1}/${today.getDate()}`;
    // A header with no row under it has nothing to save or print.
    saved = all.length ? coded.saved : null;
    savedName = name.replace(/(\.[^.]*)?$/, (ext) => `-代码${ext || '.csv'}`);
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
  const printRules = () => {
    const left = [...chooser.querySelectorAll('input')].flatMap((box, i) => (box.checked ? [] : [`#list-table tr>:nth-child(${i + 1})`]));
    sheetStyle.replaceSync(`@page{@bottom-left{content:${cssText(footer)}}}` +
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

  const open = async (file) => {
    if (!file) return;
    try {
      const calculator = await listModule();
      show(file.name, calculator.codeList(new Uint8Array(await file.arrayBuffer()), file.name));
    } catch {
      // A file that cannot be read, or one too large for the phone's memory.
      clear();
      actions.hidden = true;
      saved = null;
      said.textContent = `${file.name}：无法读取或编码这个文件（文件太大或无法打开）`;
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
    link.href = URL.createObjectURL(new Blob([saved], { type: 'text/csv' }));
    link.download = savedName;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });
  // The sheet is the whole list shown, every row in the table first.
  window.addEventListener('beforeprint', () => addRows(Infinity));
  element('list-print').addEventListener('click', () => {
    addRows(Infinity);
    window.print();
  });

  return section;
}
