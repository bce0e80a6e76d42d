// The calculator module: the library compiled to WebAssembly. It imports
// nothing; an entry goes in as UTF-16 code units, the eight code units of
// its code come out, with 0 for a frequency code or 1 to 4 for why the
// entry was refused.
async function loadCalculator(bytes) {
  const { instance } = await WebAssembly.instantiate(bytes, {});
  const m = instance.exports;
  m._initialize();
  return {
    // kind: 0 receive, 1 transmit. Returns { code, refusal }.
    encode(entry, kind) {
      const text = m.zelvo_alloc(entry.length);
      const code = m.zelvo_alloc(8);
      try {
        // The view is taken after both allocations, which may grow memory.
        const units = new Uint16Array(m.memory.buffer, text, entry.length);
        for (let i = 0; i < entry.length; ++i) units[i] = entry.charCodeAt(i);
        const refusal = m.zelvo_encode(text, entry.length, kind, code);
        return { code: String.fromCharCode(...new Uint16Array(m.memory.buffer, code, 8)), refusal };
      } finally {
        m.zelvo_free(code);
        m.zelvo_free(text);
      }
    },
  };
}
