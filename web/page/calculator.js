// The window's behaviour, rendered from the form's data: the click reads the
// entries in the binding's order and writes every output; Enter (a phone's
// Go key) in any box presses the default button once, by the form's own
// submission; Tab and Shift+Tab go round the tab order; a paste keeps its
// first line, within the boxes' length.

// The form's font-size rule for a box (box_font_size in the window's form),
// restated for the browser that measures: the largest size, from the box's
// own down to the smallest the form allows, at which widthAt(size), the
// width of the widest of the box's whole texts, fits in room; the box's own
// size when that fits. CSS sizes may be fractional; the smaller ones tried
// are whole pixels, as the form's are.
function boxFontSize(size, smallest, room, widthAt) {
  if (widthAt(size) <= room) return size;
  let s = Math.floor(size);
  while (s > smallest && widthAt(s) > room) --s;
  return s;
}

// The form's size for the text a box shows (text_font_size in the window's
// form), restated likewise: boxFontSize over the box's whole texts whose
// choices the text holds, widthAt(i, size) being whole text i's widest
// filling; the box's own size, unmeasured, where it holds none. So an
// ASCII entry keeps the page's size, and only full-width digits shrink it.
function textFontSize(wholes, text, size, smallest, room, widthAt) {
  const held = wholes.flatMap((w, i) => ([...text].some((c) => w.choices.includes(c)) ? [i] : []));
  if (held.length === 0) return size;
  return boxFontSize(size, smallest, room, (s) => Math.max(...held.map((i) => widthAt(i, s))));
}

(() => {
  const form = JSON.parse(document.getElementById('zelvo-form').textContent);
  const element = (name) => document.getElementById(name);
  const order = form.tabOrder.map(element);

  const fetched = async (href) => {
    const response = await fetch(href);
    if (!response.ok) throw new Error(`${href}: ${response.status}`);
    return response.arrayBuffer();
  };
  const moduleBytes = async () => {
    const inline = document.getElementById('zelvo-module');
    // One character a byte; the few the parser would change are moved up
    // by 0x100 (the page writer's byte_text).
    if (inline) return Uint8Array.from(inline.textContent, (c) => c.charCodeAt(0) & 0xff);
    return fetched(form.module);
  };
  let calculator = null;
  const ready = moduleBytes().then(loadCalculator).then((c) => { calculator = c; });
  // The module with the list coder and the command line's words: on a host
  // a file of its own, fetched the first time it is needed (the service
  // worker keeps it with the rest); in the single file, the module it has.
  // The words below the window, in the language the first module chooses
  // from the browser's, before any list or code is read (in Chinese should
  // that module not load, the list module being fetched all the same).
  const words = pageWords();
  const chosen = ready.then(() => words.use(calculator.language(navigator.languages), [element('lists'), element('codes')]))
    .catch(() => {});
  let listModule = null;
  const lists = () => {
    listModule ??= (form.listModule ? chosen.then(() => fetched(form.listModule)).then(loadCalculator) : chosen.then(() => calculator))
      .catch((fault) => { listModule = null; throw fault; });
    return listModule;
  };
  startLists(lists, words);
  startCodes(lists, words);

  // After a press a screen reader says each code by its box's name.
  const said = element('said');
  const press = () => {
    const texts = form.click.entries.map((e) => element(e.entry).value);
    const spoken = form.click.entries.map(async (e, i) => {
      const box = element(e.output);
      const { code, refusal } = calculator.encode(texts[i], e.kind);
      box.value = code;
      showText(box);
      // For a placeholder, why, as the command line says it.
      // (Without it, where the list module cannot be had, the code alone.)
      const why = refusal ? await lists().then((l) => `：${l.refusalText(texts[i], e.kind)}`, () => '') : '';
      return `${box.getAttribute('aria-label')} ${code}${why}`;
    });
    // Emptied first, so that the same codes again are said again.
    said.textContent = '';
    const shown = Promise.all(spoken);
    setTimeout(() => shown.then((parts) => { said.textContent = parts.join('。'); }), 100);
  };
  const windowForm = element(form.click.button).form;
  windowForm.addEventListener('submit', (event) => {
    event.preventDefault();
    // A press before the module has loaded is kept until it has.
    if (calculator) press(); else ready.then(press);
  });

  windowForm.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab' || event.isComposing || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    const at = order.indexOf(document.activeElement);
    const step = event.shiftKey ? -1 : 1;
    const next = order[at < 0 ? (step > 0 ? 0 : order.length - 1) : (at + step + order.length) % order.length];
    next.focus();
    if (next instanceof HTMLInputElement) next.select();
  });

  // A tap on a code selects all of it, so that the phone offers Copy; the
  // box stays one that can be typed in.
  for (const { output } of form.click.entries) {
    const box = element(output);
    let tapped = false;
    box.addEventListener('focus', () => { box.select(); tapped = true; });
    box.addEventListener('pointerup', (event) => {
      if (tapped) { event.preventDefault(); box.select(); }
      tapped = false;
    });
  }

  // The form's first-line rule: the first line of a paste that holds
  // anything but the library's blanks, as it stands; CR, LF and CRLF end a
  // line alike. None: the paste holds no entry.
  const holdsAnything = (line) => [...line].some((c) => !form.blanks.includes(c));
  const firstLine = (pasted) => pasted.split(/\r\n|\r|\n/).find(holdsAnything) ?? '';

  for (const box of windowForm.querySelectorAll('input')) {
    box.addEventListener('paste', (event) => {
      const pasted = event.clipboardData && event.clipboardData.getData('text/plain');
      if (!pasted) return;
      event.preventDefault();
      let line = firstLine(pasted);
      if (!line) return;
      const start = box.selectionStart ?? box.value.length;
      const end = box.selectionEnd ?? start;
      const room = Math.max(0, form.maxLength - (box.value.length - (end - start)));
      if (line.length > room) {
        line = line.slice(0, room);
        // Never half of a surrogate pair.
        if (/[\uD800-\uDBFF]$/.test(line)) line = line.slice(0, -1);
      }
      // As typing would, so that undo takes the paste back; where the
      // browser has no such command, set in place.
      if (!document.execCommand('insertText', false, line)) {
        box.setRangeText(line, start, end, 'end');
        showText(box);
      }
    });
  }

  // Every box shows its whole texts unclipped: where the widest of those its
  // text holds a choice of is wider than the box in the browser's font, the
  // box's font is made smaller by the form's rule, at every change of its
  // text. Texts are measured in a hidden line set as the box is.
  const ruler = document.createElement('span');
  ruler.setAttribute('aria-hidden', 'true');
  ruler.style.cssText = 'position:absolute;left:0;top:0;visibility:hidden;white-space:pre;padding:0;border:0';
  document.body.append(ruler);
  const fits = new Map();
  const showText = (box) => {
    const fit = fits.get(box);
    if (!fit) return;
    const size = textFontSize(fit.wholes, box.value, fit.size, form.smallestFontPixels, fit.room, fit.widthAt);
    box.style.fontSize = size === fit.size ? '' : `${size}px`;
  };
  const fitWholeTexts = () => {
    for (const [name, wholes] of Object.entries(form.wholeTexts)) {
      const box = element(name);
      box.style.fontSize = '';
      const style = getComputedStyle(box);
      const face = ['fontFamily', 'fontStyle', 'fontWeight', 'fontStretch', 'letterSpacing', 'wordSpacing'].map((p) => [p, style[p]]);
      // The text may take the box's content width, less the caret after it.
      const room = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - 1;
      const widths = new Map();
      const widthAt = (i, size) => {
        const key = `${i} ${size}`;
        if (!widths.has(key)) {
          for (const [p, value] of face) ruler.style[p] = value;
          ruler.style.fontSize = `${size}px`;
          widths.set(key, Math.max(...wholes[i].texts.map((t) => { ruler.textContent = t; return ruler.getBoundingClientRect().width; })));
          ruler.textContent = '';
        }
        return widths.get(key);
      };
      fits.set(box, { wholes, size: parseFloat(style.fontSize), room, widthAt });
      showText(box);
    }
  };
  fitWholeTexts();
  window.addEventListener('resize', fitWholeTexts);
  windowForm.addEventListener('input', (event) => showText(event.target));

  const first = form.initialFocus && element(form.initialFocus);
  if (first) first.focus();

  // F6 and Shift+F6 move between the page's panes, as between the panes of
  // a desktop program: the window, whose Tab goes round its own controls,
  // the lists, the codes read back, and a new release when one is offered.
  const panes = [
    [windowForm, () => first ?? windowForm.querySelector('button, input')],
    [element('lists'), () => element('list-file')],
    [element('codes'), () => element('code-text')],
    [element('update'), () => element('update')],
  ].filter(([pane]) => pane);
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'F6') return;
    event.preventDefault();
    const shown = panes.filter(([pane]) => !pane.hidden);
    const at = shown.findIndex(([pane]) => pane.contains(document.activeElement));
    const next = (at + (event.shiftKey ? shown.length - 1 : 1)) % shown.length;
    shown[at < 0 ? 0 : next][1]().focus();
  });

  // A new release, once the worker has all of it, is offered; taking it
  // reloads the page from the new release's files.
  if (form.serviceWorker && 'serviceWorker' in navigator) {
    const workers = navigator.serviceWorker;
    // The first worker takes charge of the page it was installed from; only
    // a later one changes what the page runs.
    let controlled = Boolean(workers.controller);
    workers.addEventListener('controllerchange', () => {
      if (controlled) window.location.reload();
      controlled = true;
    });
    const update = element('update');
    const offer = (worker) => {
      if (!workers.controller) return;
      update.hidden = false;
      update.onclick = () => worker.postMessage('update');
      said.textContent = update.textContent;
    };
    const watch = (worker) => worker.addEventListener('statechange', () => { if (worker.state === 'installed') offer(worker); });
    workers.register(form.serviceWorker).then((registration) => {
      if (registration.waiting) offer(registration.waiting);
      // A release the browser began to fetch before the page asked is
      // already installing, its updatefound gone by.
      if (registration.installing) watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
    });
  }
})();
