// The calculator module: the library compiled to WebAssembly, with the
// command line's list coder and words. It imports nothing; an entry goes in
// as UTF-16 code units, the eight code units of its code come out, with 0
// for a frequency code or 1 to 4 for why the entry was refused; a list goes
// in as bytes, and the bytes of the coded list, its table and its problems
// come out; codes go in as text, and what each says comes out.
async function loadCalculator(bytes) {
  const { instance } = await WebAssembly.instantiate(bytes, {});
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
  const reader = (bytes) => {
    let decoded = null;
    try {
      decoded = whole.decode(bytes);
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
    return { number, text, more: () => at < bytes.length };
  };

  return {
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
    // The codes in a text (apart by blanks, commas or semicolons), each as
    // `zelvo-code decode` reads it: [{ code, decoded, said }], said being
    // its kind and frequency, or why it is no code.
    readCodes(text) {
      const [part] = withEntry(text, (units) => takeParts(m.zelvo_codes_read(units, text.length), 1));
      const codes = [];
      for (const r = reader(part); r.more();) {
        const decoded = r.number() === 0;
        codes.push({ decoded, code: r.text(), said: r.text() });
      }
      return codes;
    },
    // A channel list's bytes, from the file name, coded as `zelvo-code csv`
    // codes them. Returns
    // { status: 0 every row coded, 1 some not, 2 refused whole;
    //   saved: the bytes it writes; rows: [{ line, cells }];
    //   problems: [{ line (0: of the whole list), text }];
    //   columns: where the table's channel, receive, transmit, duplex,
    //   offset, rx_code and tx_code stand, by those names, null for none }.
    codeList(list, name = '') {
      const nameBytes = new TextEncoder().encode(name);
      const at = m.zelvo_alloc(Math.ceil((list.length + nameBytes.length) / 2));
      let texts;
      try {
        new Uint8Array(m.memory.buffer, at, list.length).set(list);
        new Uint8Array(m.memory.buffer, at + list.length, nameBytes.length).set(nameBytes);
        texts = m.zelvo_list_code(at, list.length, at + list.length, nameBytes.length);
      } finally {
        m.zelvo_free(at);
      }
      const status = m.zelvo_list_status(texts);
      const [saved, table, problemBytes, columnBytes] = takeParts(texts, 4);
      const rows = [];
      for (const r = reader(table); r.more();) {
        const line = r.number();
        const cells = [];
        for (let count = r.number(); count > 0; --count) cells.push(r.text());
        rows.push({ line, cells });
      }
      const problems = [];
      for (const r = reader(problemBytes); r.more();) problems.push({ line: r.number(), text: r.text() });
      const columns = {};
      const r = reader(columnBytes);
      for (const name of ['channel', 'receive', 'transmit', 'duplex', 'offset', 'rx_code', 'tx_code']) {
        const at = r.more() ? r.number() : 0;
        columns[name] = at ? at - 1 : null;
      }
      return { status, saved, rows, problems, columns };
    },
  };
}
