// Codes read back: a radio's codes typed or pasted below the lists give,
// for each, its kind and frequency, or why it is no code, in the words of
// `zelvo-code decode`, from the list module (listModule() gives it), in
// the reader's language (words gives it).
function startCodes(listModule, words) {
  const { say } = words;
  const box = document.getElementById('code-text');
  const read = document.getElementById('code-read');
  let asked = 0;
  const show = async () => {
    const text = box.value;
    const mine = ++asked;
    let codes;
    try {
      codes = (await listModule()).readCodes(text, words.language());
    } catch {
      codes = null;
    }
    // A later keystroke has its own answer on the way.
    if (mine !== asked) return;
    if (codes === null) {
      read.replaceChildren(Object.assign(document.createElement('li'), { textContent: say('无法载入读取代码的模块') }));
      return;
    }
    read.replaceChildren(...codes.map(({ code, decoded, said }) => {
      const li = document.createElement('li');
      if (decoded) {
        li.append(Object.assign(document.createElement('span'), { className: 'code', textContent: code }), say('：{0}', said));
      } else {
        li.className = 'refused';
        li.textContent = said;
      }
      return li;
    }));
  };
  box.addEventListener('input', show);
}
