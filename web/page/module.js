// The calculator module: the library compiled to WebAssembly, with the
// command line's list coder and words. An entry goes in as UTF-16 code
// units, the eight code units of its code come out, with 0 for a frequency
// code or 1 to 4 for why the entry was refused; a list goes in as bytes,
// whole or piece by piece through the list module's two imports, and the
// bytes of the coded list, its table and its problems come out; codes go
// in as text, and what each says comes out. bytes: the module's bytes, or
// the module compiled (as a worker is handed it).
async function loadCalculator(bytes) {
  // Where the list being coded comes from and goes to (codeList below).
  let list = { read: () => 0, write: () => {} };
  const made = await WebAssembly.instantiate(bytes, {
    zelvo: {
      list_read: (at, size) => list.read(new Uint8Array(m.memory.buffer, at, size)),
      list_write: (at, size) => list.write(new Uint8Array(m.memory.buffer, at, size)),
    },
  });
  const instance = made.instance ?? made;
  const m = instance.exports;
  m._initialize();
  const utf8 = new TextDecoder();

  // Runs use(text) with the entry's code units in the module's memory.
  const withEntry = (entry, use) => {
    const text = m.zelvo_alloc(entry.length);
    try {
      const units = new Uint16Array(m.memory.buffer, text, entry.length);
      for (let i = 0; i < entry.length; ++i) units[i] = entry.charCodeAt(i);
      return use(text);
    } finally {
      m.zelvo_free(text);
    }
  };
  // The parts of texts the module handed over, as bytes, and frees them.
  const takeParts = (texts, count) => {
    try {
      return Array.from({ length: count }, (_, part) => new Uint8Array(
        m.memory.buffer.slice(m.zelvo_texts_part(texts, part), m.zelvo_texts_part(texts, part) + m.zelvo_texts_part_size(texts, part))));
    } finally {
      m.zelvo_texts_free(texts);
    }
  };
  // Netstrings ("LENGTH:BYTES") and numbers ("N:") read one after another.
  // A part that is UTF-8 throughout is decoded once, and each text is cut
  // from it: its length in UTF-16 units is that of its bytes that begin a
  // character, four-byte ones counting two (in ASCII, its bytes). The texts
  // come out as decoding each alone gives them, a byte order mark at a
  // text's start dropped; a part that is not UTF-8 is so decoded, text by
  // text.
  const whole = new TextDecoder('utf-8', { fatal: true });
  const reader = (bytes, decode = true) => {
    let decoded = null;
    try {
      if (decode) decoded = whole.decode(bytes);
    } catch {
      // Not UTF-8: each text is decoded alone, as the module cut it.
    }
    const ascii = decoded?.length === bytes.length;
    let at = 0;
    let unit = 0;
    const number = () => {
      let n = 0;
      for (; at < bytes.length && bytes[at] !== 58; ++at, ++unit) n = n * 10 + bytes[at] - 48;
      ++at;
      ++unit;
      return n;
    };
    const text = () => {
      const length = number();
      const end = at + length;
      let to = unit + (ascii ? length : 0);
      for (let i = ascii ? end : at; i < end; ++i) if ((bytes[i] & 0xc0) !== 0x80) to += bytes[i] >= 0xf0 ? 2 : 1;
      const from = unit + (bytes[at] === 0xef && bytes[at + 1] === 0xbb && bytes[at + 2] === 0xbf);
      const said = decoded ? decoded.slice(from, to) : utf8.decode(bytes.subarray(at, end));
      at = end;
      unit = to;
      return said;
    };
    // Passes over a text without reading it (only where nothing is decoded).
    const skip = () => {
      const length = number();
      at += length;
    };
    return { number, text, skip, at: () => at, more: () => at < bytes.length };
  };

  return {
    // The module compiled, for a worker to load it again.
    module: made.module ?? bytes,
    // kind: 0 receive, 1 transmit. Returns { code, refusal }.
    encode(entry, kind) {
      return withEntry(entry, (text) => {
        const code = m.zelvo_alloc(8);
        try {
          // The view is taken after the allocation, which may grow memory.
          const refusal = m.zelvo_encode(text, entry.length, kind, code);
          return { code: String.fromCharCode(...new Uint16Array(m.memory.buffer, code, 8)), refusal };
        } finally {
          m.zelvo_free(code);
        }
      });
    },
    // Why the entry is refused, in the command line's words; '' when it is not.
    refusalText(entry, kind) {
      const [said] = withEntry(entry, (text) => takeParts(m.zelvo_refusal_text(text, entry.length, kind), 1));
      return utf8.decode(said);
    },
    // The language of the module's words for a reader whose browser asks
    // for the languages of tags (BCP 47, in its order): 0 Chinese, 1
    // English.
    language(tags) {
      const list = tags.join(',');
      return withEntry(list, (text) => m.zelvo_language_from_browser(text, list.length));
    },
    // The codes in a text (apart by blanks, commas or semicolons), each as
    // `zelvo-code decode` reads it, in language (0 Chinese, 1 English):
    // [{ code, decoded, said }], said being its kind and frequency, or why
    // it is no code.
    readCodes(text, language = 0) {
      const [part] = withEntry(text, (units) => takeParts(m.zelvo_codes_read(units, text.length, language), 1));
      const codes = [];
      for (const r = reader(part); r.more();) {
        const decoded = r.number() === 0;
        codes.push({ decoded, code: r.text(), said: r.text() });
      }
      return codes;
    },
    // A channel list's bytes, from the file name, coded as `zelvo-code csv`
    // codes them, its problems said in language (0 Chinese, 1 English).
    // Returns
    // { status: 0 every row coded, 1 some not, 2 refused whole;
    //   saved: the bytes it writes; rows: [{ line, count, cells, cut }];
    //   problems: [{ line (0: of the whole list), text }];
    //   columns: where the table's channel, receive, transmit, duplex,
    //   offset, rx_code and tx_code stand, by those names, null for none;
    //   and the summary codeListRead gives }.
    codeList(bytes, name = '', language = 0) {
      const nameBytes = new TextEncoder().encode(name);
      const at = m.zelvo_alloc(Math.ceil((bytes.length + nameBytes.length) / 2));
      let texts;
      try {
        new Uint8Array(m.memory.buffer, at, bytes.length).set(bytes);
        new Uint8Array(m.memory.buffer, at + bytes.length, nameBytes.length).set(nameBytes);
        texts = m.zelvo_list_code(at, bytes.length, at + bytes.length, nameBytes.length, language);
      } finally {
        m.zelvo_free(at);
      }
      const [saved, ...parts] = takeParts(texts, 5);
      const coded = this.listParts(m.zelvo_list_status(texts), parts);
      const table = this.tableOf(coded.table);
      return { ...coded, saved, rows: Array.from({ length: table.length }, (_, i) => table.row(i)) };
    },
    // A channel list coded piece by piece: read(buffer) fills the start of
    // buffer with the list's next bytes and returns how many (0 at its end,
    // -1 when it cannot be read), write(bytes) takes the next bytes of the
    // coded list (a view of the module's memory, to be copied); the table
    // keeps the header and the first `rows` rows, of each its first `cells`
    // cells. Returns { status (3: the list could not be read), table, problems,
    // columns, listRows (the list's rows), refused (its rows with a problem), widest
    // (the most cells of a record kept), encoding (0 UTF-8, 1 UTF-16 little,
    // 2 UTF-16 big-endian), separator, rest (problems of no row kept),
    // firstRest (the first of them) }; its problems said in language (0
    // Chinese, 1 English).
    codeListRead(read, write, name, rows, cells, language = 0) {
      const nameBytes = new TextEncoder().encode(name);
      const at = m.zelvo_alloc(Math.ceil(nameBytes.length / 2));
      let texts;
      list = { read, write };
      try {
        new Uint8Array(m.memory.buffer, at, nameBytes.length).set(nameBytes);
        texts = m.zelvo_list_code_read(at, nameBytes.length, rows, cells, language);
      } finally {
        list = { read: () => 0, write: () => {} };
        m.zelvo_free(at);
      }
      const status = m.zelvo_list_status(texts);
      return this.listParts(status, takeParts(texts, 5).slice(1));
    },
    // The table, problems, columns and summary parts of a coded list.
    listParts(status, [table, problemBytes, columnBytes, summary]) {
      const problems = [];
      for (const r = reader(problemBytes); r.more();) problems.push({ line: r.number(), text: r.text() });
      const columns = {};
      const r = reader(columnBytes);
      for (const name of ['channel', 'receive', 'transmit', 'duplex', 'offset', 'rx_code', 'tx_code']) {
        const at = r.more() ? r.number() : 0;
        columns[name] = at ? at - 1 : null;
      }
      const s = reader(summary);
      const [listRows, refused, widest, encoding, separator, rest] = Array.from({ length: 6 }, s.number);
      return { status, table, problems, columns, listRows, refused, widest, encoding, separator: String.fromCharCode(separator), rest, firstRest: s.text() };
    },
    // The coded table's records, each read when asked for: { length,
    // row(i) → { line, count (its cells), cells (those kept), cut (for
    // each, whether it was cut short) } }.
    tableOf(bytes) {
      const starts = [];
      // Each record's start, found by the lengths alone.
      for (const r = reader(bytes, false); r.more();) {
        starts.push(r.at());
        r.number();
        r.number();
        for (let kept = r.number(); kept > 0; --kept) {
          r.number();
          r.skip();
        }
      }
      starts.push(bytes.length);
      return {
        length: starts.length - 1,
        row(i) {
          const r = reader(bytes.subarray(starts[i], starts[i + 1]));
          const line = r.number();
          const count = r.number();
          const cells = [];
          const cut = [];
          for (let kept = r.number(); kept > 0; --kept) {
            cut.push(r.number() === 1);
            cells.push(r.text());
          }
          return { line, count, cells, cut };
        },
      };
    },
  };
}
