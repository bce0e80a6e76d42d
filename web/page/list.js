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
    const codeColumns = new Set(['rx_code', 'tx_code'].map((n) => header.cells.indexOf(n)));
    const width = coded.rows.reduce((most, r) => Math.max(most, r.cells.length), 0);
    const head = table.createTHead().insertRow();
    // A screen reader says the whole list's rows, not those added so far.
    table.setAttribute('aria-rowcount', rows.length + 1);
    head.setAttribute('aria-rowindex', 1);
    for (let i = 0; i < width; ++i) {
      const th = cell('th', header.cells[i] ?? '', codeColumns.has(i) ? 'code' : '');
      th.scope = 'col';
      // A column the list leaves unnamed (or a row's cells past the
      // header's) is named by its place, for a screen reader.
      if (!th.textContent) th.append(cell('span', `第 ${i + 1} 栏`, 'unseen'));
      head.append(th);
    }
    head.append(Object.assign(cell('th', '问题'), { scope: 'col' }));
    // Each row a copy of one of empty cells, the body filled before it is
    // put in the table (insertRow() counts the rows before it at every row).
    const blank = document.createElement('tr');
    for (let i = 0; i < width; ++i) blank.append(cell('td', '', codeColumns.has(i) ? 'code' : ''));
    blank.append(cell('td', '', 'why'));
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
        if (whys[added].length) {
          td.textContent = whys[added].join('\n');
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
    saved = coded.saved;
    savedName = name.replace(/(\.[^.]*)?$/, (ext) => `-代码${ext || '.csv'}`);
    actions.hidden = false;
  };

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
