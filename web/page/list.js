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
  // out; the rest of the list is saved all the same.
  const SHOWN_ROWS = 10000;

  const show = (name, coded) => {
    table.replaceChildren();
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
    const body = document.createElement('tbody');
    for (const row of rows) {
      const tr = blank.cloneNode(true);
      let td = tr.firstChild;
      for (let i = 0; i < width; ++i, td = td.nextSibling) td.textContent = row.cells[i] ?? '';
      const why = problems.get(row.line) ?? [];
      problems.delete(row.line);
      if (why.length) {
        td.textContent = why.join('\n');
        tr.className = 'refused';
      }
      body.append(tr);
    }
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
    element('sheet-date').textContent = new Date().toLocaleDateString('zh-CN');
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
      table.replaceChildren();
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
  element('list-print').addEventListener('click', () => window.print());

  return section;
}
