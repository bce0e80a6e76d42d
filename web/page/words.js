// The words below the window (the lists, the print sheet, the codes read
// back) in the reader's language. Every text is written in the scripts and
// the page in Chinese; the English of each comes from the page's catalogue,
// which the page writer puts in the page as a table (Chinese to English).
// The language is the module's choice from the browser's languages, made
// once the module is loaded; until then, and for a reader of Chinese, the
// texts are the Chinese as written. The window's own texts are never
// changed.
function pageWords() {
  const table = JSON.parse(document.getElementById('zelvo-words').textContent);
  // 0 Chinese, 1 English: the module's numbers for its languages.
  let language = 0;
  // A text, its {0}, {1}, ... filled with values, in the chosen language
  // (the Chinese where the catalogue has none). Values are put in as given,
  // never read again for marks.
  const say = (chinese, ...values) =>
    (language === 1 ? table[chinese] ?? chinese : chinese).replace(/\{(\d+)\}/g, (mark, n) => `${values[n] ?? mark}`);
  // The sections' written texts and names, once, in the language chosen;
  // the section then says what it is in, for a screen reader.
  const use = (chosen, sections) => {
    language = chosen;
    if (language !== 1) return;
    for (const section of sections) {
      const walker = document.createTreeWalker(section, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) node.data = say(node.data);
      for (const e of section.querySelectorAll('[aria-label]')) e.setAttribute('aria-label', say(e.getAttribute('aria-label')));
      section.lang = 'en';
    }
  };
  return { say, use, language: () => language };
}
