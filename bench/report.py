"""Turns the figures of one bench run (bench/measure.py) into Markdown: the
table of figures against their floors and targets, the details, and the
conclusions, each computed from the figures it speaks of. Every target, and
so every verdict, comes from the table in bench/targets.py.
"""
import statistics

from measure import median_interval
from targets import TARGETS, target

NOT_BUILT = "not built"
KIB = 1024
MIB = 1024 * 1024


# ---------------------------------------------------------------- numbers

def median(values):
    return statistics.median(values) if values else None


def quartiles(values):
    if not values:
        return None, None
    if len(values) < 4:
        return min(values), max(values)
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


def ratio(a, b):
    if a is None or b is None or b == 0:
        return None
    return a / b


def fmt(value, unit="", digits=1):
    if value is None:
        return NOT_BUILT
    return f"{value:,.{digits}f}{(' ' + unit) if unit else ''}"


def with_iqr(values, unit, digits=1, scale=1.0):
    """'45.1 ms (IQR 42.0-47.3)' of a series."""
    if not values:
        return NOT_BUILT
    lo, hi = quartiles(values)
    return f"{median(values) * scale:,.{digits}f} {unit} (IQR {lo * scale:,.{digits}f}-{hi * scale:,.{digits}f})"


def signed(value, unit, digits=1):
    return f"{value:+.{digits}f} {unit}"


class Table:
    def __init__(self):
        self.rows = []

    def row(self, figure, measured, floor, r="", target="", mark=""):
        self.rows.append((figure, measured, floor, r, target, mark))

    def judged(self, key, measured, floor, value, shown=None, **fields):
        """The row of the target key: its figure's words, the number shown
        (the ratio, unless shown says otherwise), the target and the
        verdict on value."""
        t = target(key)
        if shown is None:
            shown = fmt(value, t.unit, 2) if value is not None else ""
        self.row(t.figure.format(**fields), measured, floor, shown, t.text(), t.verdict(value))

    def judged_from_figures(self, section, figures):
        """The rows of the section's targets whose number is read straight
        from the figures."""
        for t in TARGETS:
            if t.section == section and t.value is not None:
                value = t.value(figures)
                self.row(t.figure, fmt(value, t.unit, t.digits), "", "", t.text(), t.verdict(value))


# ---------------------------------------------------------------- a window against the same written directly

def paired_ratio(a, b):
    """The median of the ratios a[i] / b[i] of rounds run in turn, with the
    distribution-free 95 % interval of that median; when runs failed, so
    that rounds no longer pair, the ratio of the medians and an interval
    from both medians' intervals."""
    if not a or not b:
        return None, None, None
    if len(a) == len(b):
        ratios = [x / y for x, y in zip(a, b) if y]
        lo, hi = median_interval(ratios)
        return median(ratios), lo, hi
    a_lo, a_hi = median_interval(a)
    b_lo, b_hi = median_interval(b)
    return median(a) / median(b), a_lo / b_hi, a_hi / b_lo


def with_interval(r, lo, hi, digits=3):
    return NOT_BUILT if r is None else f"{r:.{digits}f} x [{lo:.{digits}f}, {hi:.{digits}f}]"


def direct_part(w, program, direct, startup_key, memory_key, table, conclusions):
    """Start-up and peak memory of program against the same window written
    directly, each as the median of the rounds' ratios with its interval."""
    s = w["series"]
    a, b = s.get(program, {}), s.get(direct, {})
    said = []
    for key, series_key, unit, scale in ((startup_key, "paint_ms", "ms", 1.0),
                                         (memory_key, "hwm_kib", "MiB", 1 / KIB)):
        r, lo, hi = paired_ratio(a.get(series_key), b.get(series_key))
        table.judged(key, with_iqr(a.get(series_key), unit, 1, scale), with_iqr(b.get(series_key), unit, 1, scale),
                     r, with_interval(r, lo, hi))
        if r is None:
            continue
        t = target(key)
        where = ("the whole interval within it" if t.met(hi) else "the whole interval past it" if not t.met(lo)
                 else "the interval reaching past it, so this run does not decide")
        said.append(f"{'start-up' if series_key == 'paint_ms' else 'peak memory'} {r:.3f} x "
                    f"[{lo:.3f}, {hi:.3f}] ({t.said(r)}, {where})")
    if said:
        same = a.get("pixels") and a.get("pixels") == b.get("pixels")
        drawn = ("" if not (a.get("pixels") and b.get("pixels")) else
                 " Both draw the same pixels." if same else
                 " The two **draw different pixels**, so the floor is not the same window and its ratios do not "
                 "hold.")
        conclusions.append(
            f"Against the same window written directly, without the form layer, over {w['runs']} rounds in turn, "
            f"`{program}` stands at: " + "; ".join(said) + "." + drawn)


# ---------------------------------------------------------------- Linux window

WINDOW_LABELS = {
    "zelvo": "`zelvo`",
    "qt_direct": "The same window written directly in Qt, without the form layer",
    "qt_label": "Qt floor: one Chinese label (the floor of any window that shows CJK text)",
    "qt": "Qt 6 Widgets, empty window (reference)",
    "qt_latin": "Qt, one Latin label (shows the share of the font machinery)",
    "qt_texts": "Qt, one label with every text of the form (shows the share of the form's own texts)",
    "xlib": "Xlib window (reference)",
}


def window_part(w, table, details, conclusions):
    if w is None:  # not measured in this run
        return
    if w.get("missing"):
        table.judged("startup_qt_direct", NOT_BUILT, NOT_BUILT, None)
        table.judged("startup_qt_label", NOT_BUILT, NOT_BUILT, None)
        return
    s = w["series"]
    paint = {n: median(v["paint_ms"]) for n, v in s.items()}
    hwm = {n: median(v["hwm_kib"]) for n, v in s.items()}
    z = s.get("zelvo", {})
    if "qt_direct" not in s:
        table.judged("startup_qt_direct", with_iqr(z.get("paint_ms"), "ms"), NOT_BUILT, None)
    else:
        direct_part(w, "zelvo", "qt_direct", "startup_qt_direct", "memory_qt_direct", table, conclusions)
        calls = w.get("instructions") or {}
        if calls.get("zelvo") and calls.get("qt_direct"):
            r_ins = ratio(calls["zelvo"], calls["qt_direct"])
            table.judged("instructions_qt_direct", f"{calls['zelvo'] / 1e6:,.1f} M", f"{calls['qt_direct'] / 1e6:,.1f} M",
                         r_ins, fmt(r_ins, "x", 3))
            conclusions.append(
                f"Instructions from exec to the painted window (valgrind's callgrind, median of three runs each, "
                f"which vary by a few tenths of a per cent): `zelvo` {calls['zelvo'] / 1e6:,.1f} M, the window "
                f"written directly {calls['qt_direct'] / 1e6:,.1f} M, "
                f"{signed((calls['zelvo'] - calls['qt_direct']) / 1e6, 'M')} for the form layer ({r_ins:.3f} x, "
                f"{target('instructions_qt_direct').said(r_ins)}).")
    for floor in ("qt_label", "qt", "xlib"):
        r = ratio(paint.get("zelvo"), paint.get(floor))
        name = {"qt_label": "Qt floor with a Chinese label", "qt": "empty Qt window", "xlib": "Xlib window"}[floor]
        cells = (with_iqr(z.get("paint_ms"), "ms"), with_iqr(s.get(floor, {}).get("paint_ms"), "ms"))
        if floor == "qt_label":
            table.judged("startup_qt_label", *cells, r)
        else:
            table.row(f"Start-up to painted window, `zelvo` / {name}", *cells, fmt(r, "x", 2))
    r_mem = ratio(hwm.get("zelvo"), hwm.get("qt_label"))
    table.judged("memory_qt_label", fmt(ratio(hwm.get("zelvo"), KIB), "MiB"),
                 fmt(ratio(hwm.get("qt_label"), KIB), "MiB"), r_mem, fmt(r_mem, "x", 3))
    if "qt_texts" in s:
        table.row("Start-up to painted window, `zelvo` / one Qt label with the form's texts",
                  with_iqr(z.get("paint_ms"), "ms"), with_iqr(s["qt_texts"].get("paint_ms"), "ms"),
                  fmt(ratio(paint.get("zelvo"), paint.get("qt_texts")), "x", 2))
        table.row("Peak RSS after first paint, `zelvo` / one Qt label with the form's texts",
                  fmt(ratio(hwm.get("zelvo"), KIB), "MiB"), fmt(ratio(hwm.get("qt_texts"), KIB), "MiB"),
                  fmt(ratio(hwm.get("zelvo"), hwm.get("qt_texts")), "x", 2))

    details.append(f"Window start-up under Xvfb: {w['runs']} start-ups of each program after {w['warmups']} "
                   "warm-up rounds, the programs taken in turn (A B C ... A B C ...); exec to the map of the "
                   f"window and to the last change of its pixels before {w['settle_ms']} ms of quiet; median "
                   "and interquartile range.")
    details.append("")
    details.append("| Program | Mapped | Painted | Peak RSS at paint | Failed runs |")
    details.append("|---|---|---|---|---|")
    for name, label in WINDOW_LABELS.items():
        if name not in s:
            details.append(f"| {label} | {NOT_BUILT} | | | |")
            continue
        v = s[name]
        details.append(f"| {label} | {fmt(median(v['map_ms']), 'ms')} | {with_iqr(v['paint_ms'], 'ms')} | "
                       f"{with_iqr(v['hwm_kib'], 'MiB', 1, 1 / KIB)} | {v['failed']} |")
    details.append("")

    if all(paint.get(k) for k in ("zelvo", "qt", "qt_latin", "qt_label")):
        label = target("startup_qt_label")
        font = paint["qt_latin"] - paint["qt"]
        cjk = paint["qt_label"] - paint["qt_latin"]
        own = paint["zelvo"] - paint["qt_label"]
        lo, hi = quartiles(s["qt_label"]["paint_ms"])
        within_noise = abs(own) <= (hi - lo) / 2
        conclusions.append(
            f"Start-up: `zelvo` paints {signed(paint['zelvo'] - paint['qt'], 'ms')} after the empty Qt window. "
            f"One Latin label costs that window {signed(font, 'ms')} (the font machinery), one Chinese label "
            f"{signed(cjk, 'ms')} more (the CJK font); "
            + (f"the form's own texts in one label {signed(paint['qt_texts'] - paint['qt_label'], 'ms')} more, "
               f"and its controls {signed(paint['zelvo'] - paint['qt_texts'], 'ms')}; together "
               if paint.get("qt_texts") else "")
            + f"the calculator's texts and controls then account for {signed(own, 'ms')}"
            + (", within half the floor's interquartile range, so not told apart from noise in this run."
               if within_noise else ".")
            + f" Against the floor with one Chinese label `zelvo` stands at {paint['zelvo'] / paint['qt_label']:.2f} x"
            + (f" ({label.said(paint['zelvo'] / paint['qt_label'])})."
               if label.met(paint["zelvo"] / paint["qt_label"]) else
               f" ({label.said(paint['zelvo'] / paint['qt_label'])} by "
               f"{paint['zelvo'] - label.limit * paint['qt_label']:.1f} ms)."))
    if all(hwm.get(k) for k in ("zelvo", "qt", "qt_latin", "qt_label")):
        mib = lambda a, b: (hwm[a] - hwm[b]) / KIB
        conclusions.append(
            f"Memory: of `zelvo`'s {signed(mib('zelvo', 'qt'), 'MiB')} over the empty Qt window, the font "
            f"machinery accounts for {signed(mib('qt_latin', 'qt'), 'MiB')} and the CJK font for "
            f"{signed(mib('qt_label', 'qt_latin'), 'MiB')}, leaving {signed(mib('zelvo', 'qt_label'), 'MiB')} "
            f"for the calculator's texts and controls"
            + (f" (its texts in one label {signed(mib('qt_texts', 'qt_label'), 'MiB')}, its controls "
               f"{signed(mib('zelvo', 'qt_texts'), 'MiB')})" if hwm.get("qt_texts") else "")
            + f"; `zelvo` stands at {hwm['zelvo'] / hwm['qt_label']:.3f} x the floor with one "
            f"Chinese label ({target('memory_qt_label').said(hwm['zelvo'] / hwm['qt_label'])}).")

    c = w.get("clicks")
    if not c:
        table.row("Peak RSS after clicks / after the first clicks", NOT_BUILT if "clicks_error" not in w
                  else "failed", "", "", target("clicks_warm").text())
        return
    n = c["clicks"]
    after_floor = ratio(c["hwm_after_clicks_kib"], hwm.get("qt_label"))
    growth = ratio(c["hwm_after_clicks_kib"], c["hwm_after_paint_kib"])
    steady = ratio(c["hwm_after_clicks_kib"], c["hwm_after_warm_kib"])
    mibs = lambda k: fmt(c[k] / KIB, "MiB")
    clicks = f"{n:,}"
    table.judged("clicks_floor", mibs("hwm_after_clicks_kib"), fmt(ratio(hwm.get("qt_label"), KIB), "MiB"),
                 after_floor, clicks=clicks)
    table.judged("clicks_paint", mibs("hwm_after_clicks_kib"), mibs("hwm_after_paint_kib"), growth,
                 fmt(growth, "x", 3), clicks=clicks)
    table.judged("clicks_warm", mibs("hwm_after_clicks_kib"), mibs("hwm_after_warm_kib"), steady,
                 fmt(steady, "x", 3), clicks=clicks, warm=f"{c['warm_clicks']:,}")
    details.append(
        f"Click driver: the real window under Xvfb, {n:,} clicks of the button with entries drawn at random "
        "from a fixed pool of 512 (channels, refusals, full-width digits, pasted junk of ASCII, full-width forms "
        f"and ideographs), the window repainted after each; {c['seconds']:.2f} s for the clicks.")
    details.append("")
    warm_rise = (c["hwm_after_warm_kib"] - c["hwm_after_paint_kib"]) / KIB
    late_rise = (c["hwm_after_clicks_kib"] - c["hwm_after_warm_kib"]) / KIB
    conclusions.append(
        f"Clicks: the peak rises {signed(warm_rise, 'MiB')} over the first {c['warm_clicks']:,} clicks, while "
        f"glyphs not drawn before enter Qt's glyph cache, then {signed(late_rise, 'MiB', 2)} over the remaining "
        f"{n - c['warm_clicks']:,}: "
        + ("flat, no sign of a leak." if target("clicks_warm").met(steady) else
           "still rising; run more clicks (`--clicks`) to tell a filling cache from a leak."))


# ---------------------------------------------------------------- Windows programs

OWN_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "comctl32.dll", "advapi32.dll",
            "shell32.dll", "ole32.dll", "oleaut32.dll", "version.dll", "ws2_32.dll", "uxtheme.dll"}


def size_kib(facts):
    return facts["bytes"] / KIB if facts else None


def windows_part(w, steps, table, details, conclusions):
    if w is None:  # not measured in this run
        return
    exe = w.get("exe", {}) if w else {}
    z, cli, floor = exe.get("zelvo.exe"), exe.get("zelvo-code.exe"), exe.get("floor")
    z_kib, cli_kib, floor_kib = size_kib(z), size_kib(cli), size_kib(floor)
    compiler = w.get("compiler") or "an unknown compiler"
    for key, kib in (("exe_size", z_kib), ("cli_exe_size", cli_kib)):
        table.judged(key, fmt(kib, "KiB"), fmt(floor_kib, "KiB"), kib, fmt(ratio(kib, floor_kib), "x", 2),
                     compiler=compiler)
    for name, facts in (("zelvo.exe", z), ("zelvo-code.exe", cli)):
        imports = (facts or {}).get("imports")
        own = None if imports is None else {i.lower() for i in imports} <= OWN_DLLS
        table.judged("exe_imports", ", ".join(imports) if imports else NOT_BUILT,
                     ", ".join((floor or {}).get("imports") or []) or NOT_BUILT, own, "", name=name)

    for name, facts in (("zelvo.exe", z), ("zelvo-code.exe", cli)):
        if facts and facts.get("sections"):
            total = sum(facts["sections"].values())
            parts = sorted(facts["sections"].items(), key=lambda kv: -kv[1])
            details.append(f"`{name}`: {facts['bytes'] / KIB:,.1f} KiB on disk; sections " + ", ".join(
                f"{n} {b / KIB:.1f} KiB" for n, b in parts if b >= 64) + ".")
            details.append("")
            top = [(n, b) for n, b in parts if b / total >= 0.15]
            conclusions.append(
                f"`{name}`: {facts['bytes'] / KIB:,.0f} KiB, {ratio(facts['bytes'], floor['bytes']) or 0:.1f} x the "
                f"Win32 floor's {floor_kib:,.0f} KiB (a window with no C++ runtime); "
                + " and ".join(f"{n} holds {b / total:.0%}" for n, b in top) + " of its loaded sections.")
    if steps:
        details.append("What each step of the Windows release build saved, measured when it was made "
                       "(bytes of the stripped programs; the steps are cumulative, in order):")
        details.append("")
        details.append("| Step | `zelvo.exe` | saved | `zelvo-code.exe` | saved |")
        details.append("|---|---|---|---|---|")
        prev = None
        for step in steps:
            cells = []
            for key in ("zelvo.exe", "zelvo-code.exe"):
                now = step.get(key)
                before = prev.get(key) if prev else None
                cells.append(fmt(now / KIB if now else None, "KiB"))
                cells.append(fmt((before - now) / KIB, "KiB") if now and before else "")
            details.append(f"| {step['step']} | " + " | ".join(cells) + " |")
            prev = step
        details.append("")
        first, last = steps[0], steps[-1]
        if first.get("zelvo.exe") and last.get("zelvo.exe"):
            saved = {step["step"]: (a.get("zelvo.exe", 0) - step.get("zelvo.exe", 0))
                     for a, step in zip(steps, steps[1:])}
            best = max(saved, key=saved.get)
            conclusions.append(
                f"Windows size steps: from {first['zelvo.exe'] / KIB:,.0f} KiB to {last['zelvo.exe'] / KIB:,.0f} KiB "
                f"for `zelvo.exe` over {len(steps) - 1} steps; the largest saving, {saved[best] / KIB:,.0f} KiB, "
                f"came from: {best}.")

    if not w or w.get("missing"):
        table.judged("startup_win32_direct", NOT_BUILT, NOT_BUILT, None)
        table.judged("startup_win32_label", NOT_BUILT, NOT_BUILT, None)
        return
    s = w["series"]
    paint = {n: median(v["paint_ms"]) for n, v in s.items()}
    if "direct" not in s:
        table.judged("startup_win32_direct", with_iqr(s.get("zelvo.exe", {}).get("paint_ms"), "ms"), NOT_BUILT, None)
    else:
        direct_part(w, "zelvo.exe", "direct", "startup_win32_direct", "memory_win32_direct", table, conclusions)
    for floor_name, label in (("floor_label", "Win32 floor with a Chinese label"), ("floor", "empty Win32 window")):
        r = ratio(paint.get("zelvo.exe"), paint.get(floor_name))
        cells = (with_iqr(s.get("zelvo.exe", {}).get("paint_ms"), "ms"),
                 with_iqr(s.get(floor_name, {}).get("paint_ms"), "ms"))
        if floor_name == "floor_label":
            table.judged("startup_win32_label", *cells, r)
        else:
            table.row(f"Start-up under Wine, `zelvo.exe` / {label}", *cells, fmt(r, "x", 2))
    hwm = {n: median(v["hwm_kib"]) for n, v in s.items()}
    details.append(
        f"Windows start-up: `zelvo.exe` and the floor (`bench/floors/win32_window.cpp`, with the argument "
        "`label` one Chinese label in the message font; `floor_label_v6` the same with the version 6 common "
        "controls of a manifest, not a floor: it shows their share) built by the same cross compiler and "
        "toolchain file, "
        f"static, PE32 GUI; under Wine ({w.get('wine', '?')}) in `scripts/wine-env.sh` with its wineserver "
        f"running; {w['runs']} start-ups each after {w['warmups']} warm-up rounds, in turn. Peak RSS under Wine: "
        + ", ".join(f"{n} {fmt(ratio(hwm.get(n), KIB), 'MiB')}" for n in ("zelvo.exe", "direct", "floor_label",
                                                                           "floor", "floor_label_v6") if n in hwm)
        + ". Failed runs: " + ", ".join(f"{n} {v['failed']}" for n, v in s.items()) + ".")
    details.append("")
    slow = sum(1 for v in s.values() for t in v["paint_ms"] if t > 5000)
    if slow:
        conclusions.append(
            f"Wine: {slow} start-ups took more than 5 s (Wine waits up to 10 s for its desktop process when it "
            "is busy or gone); the medians include them as measured.")
    if paint.get("zelvo.exe") and paint.get("floor_label") and paint.get("floor_label_v6"):
        v6_ms = paint["floor_label_v6"] - paint["floor_label"]
        v6_mib = (hwm["floor_label_v6"] - hwm["floor_label"]) / KIB
        over_v6 = paint["zelvo.exe"] / paint["floor_label_v6"]
        conclusions.append(
            f"The version 6 common controls that `zelvo.exe`'s manifest asks for cost the floor with a label "
            f"{signed(v6_ms, 'ms')} and {signed(v6_mib, 'MiB')}; against that floor with them `zelvo.exe` stands "
            f"at {over_v6:.2f} x, so without them it would stand at about "
            f"{(paint['zelvo.exe'] - v6_ms) / paint['floor_label']:.2f} x the floor.")
    if paint.get("zelvo.exe") and paint.get("floor_label") and paint.get("floor"):
        conclusions.append(
            f"Under Wine the Chinese label costs the floor {signed(paint['floor_label'] - paint['floor'], 'ms')} and "
            f"`zelvo.exe` takes {signed(paint['zelvo.exe'] - paint['floor_label'], 'ms')} more than that floor "
            f"({paint['zelvo.exe'] / paint['floor_label']:.2f} x).")


# ---------------------------------------------------------------- library

def library_part(lib, table, details, conclusions):
    if lib is None:  # not measured in this run
        return
    med = lib.get("median_ns")
    if not med:
        table.judged("code_tight", NOT_BUILT if "missing" in lib else "failed", NOT_BUILT, None)
        return
    floor_acc, tight = med.get("floor_accepted"), med.get("tight_floor_accepted")
    floor_ref = med.get("floor_refused", floor_acc)
    acc, ref = med.get("frequency_code_accepted"), med.get("frequency_code_refused")
    sweep, floor_sweep = med.get("frequency_code_band_sweep"), med.get("floor_band_sweep")
    if tight:
        table.judged("code_tight", fmt(acc, "ns"), fmt(tight, "ns", 2), ratio(acc, tight))
    for key, value, floor in (("code_accepted", acc, floor_acc), ("code_refused", ref, floor_ref)):
        table.judged(key, fmt(value, "ns"), fmt(floor, "ns"), ratio(value, floor))
    for name, key, floor in (("accepted", "frequency_code_string_accepted", floor_acc),
                             ("refused", "frequency_code_string_refused", floor_ref)):
        if med.get(key):
            table.row(f"Code of {'an' if name == 'accepted' else 'a'} {name} entry, `frequency_code` (a std::u16string) / "
                      "integer floor",
                      fmt(med[key], "ns"), fmt(floor, "ns"), fmt(ratio(med[key], floor), "x", 2), "", "")
    table.row("Codes of the whole band (9,602), `encode` / integer floor", fmt(ratio(sweep, 1e6), "ms", 3),
              fmt(ratio(floor_sweep, 1e6), "ms", 3), fmt(ratio(sweep, floor_sweep), "x", 2), "", "")
    details.append(f"Library: Google Benchmark, median of {lib['repetitions']} repetitions. The integer floor "
                   "turns the step count into the code's eight units by reversing its bits and writing the hex "
                   "digits; the tight floor only looks up two words of four units by the step count's bytes "
                   "and writes them. Both are handed the step count, not the entry's text, hold the code by "
                   "value and are checked against the library over the whole band before timing.")
    details.append("")
    if acc and floor_acc:
        line = (f"Codes: an accepted entry takes {acc:,.1f} ns, {acc - floor_acc:+,.1f} ns over the integer floor "
                f"({acc / floor_acc:.2f} x); a refused one {ref:,.1f} ns ({ref / floor_ref:.2f} x its floor).")
        string_acc = med.get("frequency_code_string_accepted")
        if string_acc:
            line += (f" Returned as a std::u16string, which allocates, the accepted code takes {string_acc:,.1f} ns: "
                     f"the allocation is {(string_acc - acc) / string_acc:.0%} of it.")
        if tight:
            line += (f" The tight floor takes {tight:,.2f} ns: what is left to the library beyond writing the code, "
                     f"{acc - tight:,.1f} ns, is reading the entry's text and checking band and step "
                     f"({target('code_tight').said(acc / tight)}).")
        conclusions.append(line)


# ---------------------------------------------------------------- channel list

def cli_part(c, lib, table, details, conclusions):
    if not c:
        return
    mb = c["bytes"] / 1e6
    rows = c["rows"]
    cat, py = median(c["cat_s"]), median(c["python_s"])
    z = median(c.get("zelvo_s"))
    speed = lambda t: f"{mb / t:,.0f} MB/s" if t else ""
    r_cat, speedup = ratio(z, cat), ratio(py, z)
    _, cat_lo, cat_hi = paired_ratio(c.get("zelvo_s"), c["cat_s"])
    table.judged("csv_cat", f"{fmt(z, 's', 3)}, {speed(z)}" if z else NOT_BUILT, f"{fmt(cat, 's', 4)}, {speed(cat)}",
                 r_cat, fmt(r_cat, "x", 1) + (f" [{cat_lo:.2f}, {cat_hi:.2f}]" if z else ""), rows=f"{rows:,}")
    table.judged("csv_python", f"{fmt(z, 's', 3)}, {speed(z)}" if z else NOT_BUILT, f"{fmt(py, 's', 2)}, {speed(py)}",
                 speedup, fmt(speedup, "x", 1))
    lists_part(c, table, details, conclusions)
    rss = c.get("rss_kib") or {}
    growth = ratio(rss.get("large"), rss.get("small"))
    table.judged("csv_rss", fmt(ratio(rss.get("large"), KIB), "MiB", 2), fmt(ratio(rss.get("small"), KIB), "MiB", 2),
                 growth, rows=f"{rows:,}", small=f"{c['small_rows']:,}")
    lo, hi = quartiles(c["cat_s"])
    details.append(
        f"Channel list: {rows:,} rows (name, rx, tx in kHz), {mb:.1f} MB, read from a file and written to a file, "
        f"as `zelvo-code csv in.csv > out.csv` does. `zelvo-code` {with_iqr(c.get('zelvo_s'), 's', 3)} over "
        f"{len(c.get('zelvo_s') or [])} runs, each followed by a run of `cat`; `cat` {len(c['cat_s'])} runs in all "
        f"(more were added until the 95 % interval of its median lay within 5 % of it), median {cat:.4f} s, "
        f"IQR {lo:.4f}-{hi:.4f} s; Python (`bench/channel_codes.py`) {len(c['python_s'])} runs, median {py:.2f} s.")
    details.append("")
    if not z:
        return
    c_lo, c_hi = median_interval(c["cat_s"])
    conclusions.append(
        f"`zelvo-code csv`: {rows / z:,.0f} rows/s, {mb / z:,.0f} MB/s against `cat`'s {mb / cat:,.0f} MB/s; "
        f"{r_cat:.1f} x `cat` (the 95 % interval of `cat`'s median puts the ratio between {z / c_hi:.2f} x and "
        f"{z / c_lo:.2f} x) and {speedup:.0f} x the Python script.")
    med = (lib or {}).get("median_ns") or {}
    if med.get("frequency_code_accepted"):
        codes = 2 * med["frequency_code_accepted"] * 1e-9 * rows
        conclusions.append(
            f"Of its {z:.3f} s, making the {2 * rows:,} codes at the library's {med['frequency_code_accepted']:,.1f} ns "
            f"each takes about {codes:.3f} s ({codes / z:.0%}); the rest, {z - codes:.3f} s, is reading, "
            f"splitting and writing the list ({(z - codes) / cat:.1f} x `cat`).")
    if c.get("statuses") not in ([0], None):
        conclusions.append(f"`zelvo-code csv` exited with {c['statuses']}: {c.get('stderr', '').strip()[-200:]}")
    if not c.get("same_output"):
        conclusions.append("`zelvo-code csv` and the Python script wrote **different** lists, so the speed-up "
                           "compares unlike work.")


def lists_part(c, table, details, conclusions):
    """The clean list and the one with a quarter of its rows refused, each
    in rounds with `cat` and with the floor that writes as many bytes."""
    lists = c.get("lists") or {}
    rows = f"{c['rows']:,}"
    said = []
    for name, l in lists.items():
        z, cat, floor = l.get("zelvo_s"), l.get("cat_s"), l.get("floor_s")
        refused = name == "refused"
        if refused:
            r, lo, hi = paired_ratio(z, cat)
            table.judged("csv_refused_cat", with_iqr(z, "s", 3), with_iqr(cat, "s", 4), r, with_interval(r, lo, hi, 2),
                         rows=rows)
            if r is not None:
                said.append(f"with a quarter of its rows refused, {r:.2f} x `cat` [{lo:.2f}, {hi:.2f}] "
                            f"({target('csv_refused_cat').said(r)})")
        if floor:
            r, lo, hi = paired_ratio(z, floor)
            what = ", a quarter refused" if refused else ""
            table.row(f"`zelvo-code csv`, {rows} rows{what} / floor: the list read, as many bytes written",
                      with_iqr(z, "s", 3), with_iqr(floor, "s", 4), with_interval(r, lo, hi, 2), "", "")
            if r is not None:
                said.append(f"{'that list' if refused else 'the clean list'} at {r:.2f} x [{lo:.2f}, {hi:.2f}] "
                            f"the floor, which writes its {l['out_bytes'] / 1e6:.1f} MB and "
                            f"{l['err_bytes'] / 1e6:.1f} MB of messages without working anything out")
    if lists:
        details.append(
            "Channel lists in rounds: each round runs `zelvo-code csv` (output and messages each to a file), `cat` "
            "of the list and the floor (`bench/floors/list_io_floor.cpp`: the list read in 64 KiB blocks and, as it "
            "is read, as many bytes written to each stream as zelvo-code wrote there, in blocks of the sizes it "
            "writes: 256 KiB for the list, 64 KiB for messages); ratios are the median of "
            "the rounds' ratios with its distribution-free 95 % interval. The refused list is the same list with "
            "every fourth row's receive frequency 10 kHz off its step.")
        details.append("")
    if said:
        conclusions.append("`zelvo-code csv` in rounds: " + "; ".join(said) + ".")


# ---------------------------------------------------------------- a list coded before

def coded_part(coded, details):
    """What the lists coded before are; their rows are the targets' own."""
    if not coded:
        return
    clean = coded.get("clean_rss_mib")
    clean = f" (a clean list of as many rows: {clean:.1f} MiB)" if clean else ""
    details.append(
        f"Lists coded before: {coded['rows']:,} rows with rx_code and tx_code already, the middle one with a cell of "
        f"{coded['cell_mib']} MiB, coded to /dev/null under `bench/peak_rss.cpp`{clean}. In one the codes follow the "
        "frequency cells, as `zelvo-code csv` writes them, and the long cell is an old rx_code; in the other the "
        "codes come first and the long cell is a name between them and the frequency cells, which the codes are made "
        "from: that cell waits until they are read, past 4 MiB in a temporary file, not in memory.")
    details.append("")


# ---------------------------------------------------------------- web page

def web_part(web, table, details, conclusions):
    if not web:
        return
    if web.get("missing"):
        table.row("Web page, gzipped size of what it loads", NOT_BUILT, "", "", "", "")
        return
    gz = web["gzip_bytes"]
    total = sum(gz.values())
    single = web.get("single_file_gzip_bytes")
    table.row("Web page, gzipped size of what it loads before the first code", fmt(total / KIB, "KiB"), "", "", "", "")
    nav, blank = web.get("first_code_ms"), web.get("blank_ms")
    r = ratio(median(nav), median(blank))
    table.row("Web page, navigation to the first code / blank page", with_iqr(nav, "ms"), with_iqr(blank, "ms"),
              fmt(r, "x", 2), "", "")
    details.append(
        "Web page: the files the site's page loads before its first code, each gzipped (level 9): "
        + ", ".join(f"`{n}` {b / KIB:.1f} KiB" for n, b in sorted(gz.items(), key=lambda kv: -kv[1]))
        + ". Headless Chromium from a local server on 127.0.0.1, a fresh browser context (nothing cached, no "
        f"service worker) for each load; {len(nav or [])} loads of the page and of a blank page in turn after 2 "
        "warm-up rounds. The page's figure runs from navigation start until a code is written into an output box, "
        "the button being pressed as soon as the page's script has run; the blank page's, until its load event."
        + (f" Failed loads: {web['failed']}." if web.get("failed") else ""))
    details.append("")
    lighthouse = web.get("lighthouse") or {}
    if lighthouse.get("error"):
        conclusions.append(f"Lighthouse not run: {lighthouse['error']}")
    elif lighthouse:
        details.append(
            "Lighthouse (the npm package at its locked version, Debian's Chromium): the site from a local server "
            "sending Cache-Control: max-age=600, its phone run (simulated slow 4G and a 4 x slower CPU) and its "
            f"desktop run, {lighthouse_runs_text(lighthouse)}; audits below full marks in the first phone run: "
            + (", ".join(f"`{a}`" for a in lighthouse.get("mobile", {}).get("short", [])) or "none") + ".")
        details.append("")
    listed = web.get("list") or {}
    if listed.get("error") and not listed.get("ms"):
        conclusions.append(f"Web page list timing not measured: {listed['error']}")
    elif listed:
        table.judged("list_table", with_iqr(listed.get("ms"), "ms"), "", median(listed.get("ms")), "",
                     rows=f"{listed['rows']:,}")
        table.judged("list_table_throttled", with_iqr(listed.get("throttled_ms"), "ms"), "",
                     median(listed.get("throttled_ms")), "")
        details.append(
            f"Web page list: a kHz list of {listed['rows']:,} rows ({listed['list_bytes'] / KIB:,.0f} KiB, one row "
            "in ten off the channel step) chosen in the single file's file chooser, timed until the first frame that "
            "shows its table (read, coded by the module, the table built, laid out and painted), in a fresh page "
            "each time, "
            f"{len(listed.get('ms') or [])} runs after a warm-up, at the machine's speed and under Chromium's 4 x "
            "CPU throttling." + (f" Failed runs: {listed['failed']}." if listed.get("failed") else ""))
        details.append("")
    work = web.get("list_work") or {}
    if work:
        for name in ("million", "wide", "huge"):
            if (work.get(name) or {}).get("error"):
                conclusions.append(f"Web page list ({name}) not measured: {work[name]['error']}")
        million, huge = work.get("million") or {}, work.get("huge") or {}
        details.append(
            "Web page while a list is coded (bench/web_list_work.mjs, the single file): a kHz list of "
            f"{million.get('rows', 0):,} rows ({million.get('list_bytes', 0) / KIB / KIB:,.1f} MiB) chosen in a fresh "
            "page, the main thread's longest stall from the file chosen to a second after its table is shown (the "
            "longest gap between two animation frames, which holds any long task; PerformanceObserver's longest "
            f"task: {million.get('longest_ms', 0):.0f} ms, {(million.get('throttled') or {}).get('longest_ms', 0):.0f} "
            "ms slowed 4 x); the same page for 2,000 rows, one of them with 2,000 extra separators; a 10,000-row "
            "list scrolled straight to rows 5,000, 9,900, 2,000, 9,990 and 100, the longest time from the scroll to "
            f"the second frame after it ({(work.get('deep') or {}).get('throttled_ms', 0):.0f} ms slowed 4 x); and a list of "
            f"{huge.get('list_bytes', 0) / 1e6:,.0f} MB chosen from disk, coded, shown and saved "
            f"({huge.get('saved_bytes', 0) / 1e6:,.0f} MB in {huge.get('save_ms', 0) / 1000:.1f} s), its SHA-256 "
            "against that of `zelvo-code csv`'s output for the file; the browser's processes' resident memory "
            f"together grew by {(huge.get('peak_bytes', 0) - huge.get('before_bytes', 0)) / 1e6:,.0f} MB at its peak "
            "until the table was shown (the coded list held as a Blob among it). One run each.")
        details.append("")
    if single is not None:
        table.judged("single_file_size", fmt(single / KIB, "KiB"), "", single / KIB, "",
                     compiler=web.get("compiler") or "an unknown compiler")
    if web.get("timing_missing") or web.get("timing_error"):
        conclusions.append(f"Web page timing not measured: {web.get('timing_missing') or web.get('timing_error')}")
    if nav and blank:
        largest = max(gz, key=gz.get)
        conclusions.append(
            f"Web page: {total / KIB:,.1f} KiB gzipped before the first code, {gz[largest] / total:.0%} of it "
            f"`{largest}`; the first code shows {median(nav) - median(blank):+.1f} ms after a blank page has "
            f"loaded ({r:.2f} x).")


def lighthouse_runs_text(lighthouse):
    n = len(lighthouse.get("mobile", {}).get("performance", []))
    return f"{n} run{'s' if n != 1 else ''} each, the median score shown"


# ---------------------------------------------------------------- the page

def machine_text(m):
    return f"{m.get('cpu', '?')}, {m.get('cores', '?')} cores, Linux {m.get('linux', '?')}, Qt {m.get('qt') or '?'}"


def build(figures):
    table, details, conclusions = Table(), [], []
    parts = (("window", lambda: window_part(figures.get("window"), table, details, conclusions)),
             ("windows", lambda: windows_part(figures.get("windows"), figures.get("exe_steps"), table, details,
                                              conclusions)),
             ("library", lambda: library_part(figures.get("library"), table, details, conclusions)),
             ("cli", lambda: cli_part(figures.get("cli"), figures.get("library"), table, details, conclusions)),
             ("coded", lambda: coded_part(figures.get("coded"), details)),
             ("web", lambda: web_part(figures.get("web"), table, details, conclusions)))
    for section, part in parts:
        part()
        if figures.get(section):
            table.judged_from_figures(section, figures)
    return table, details, conclusions


def table_lines(table):
    return ["| Figure | Zelvo | Floor | Ratio | Target | |", "|---|---|---|---|---|---|"] + [
        "| " + " | ".join(r) + " |" for r in table.rows]


BEGIN_TABLE = "<!-- bench table: written by scripts/bench.sh -->"
END_TABLE = "<!-- end of bench table -->"


def replace_table(text, figures):
    """text with the lines between the bench markers replaced by the table
    and the machine it was measured on."""
    begin, end = text.find(BEGIN_TABLE), text.find(END_TABLE)
    if begin < 0 or end < begin:
        raise SystemExit(f"run_bench.py: no bench markers ({BEGIN_TABLE} ... {END_TABLE}) to replace")
    meta = figures.get("meta", {})
    body = [f"Latest run ({meta.get('started', '?')} UTC, {machine_text(meta.get('machine', {}))}):", ""]
    body += table_lines(build(figures)[0])
    return text[:begin + len(BEGIN_TABLE)] + "\n" + "\n".join(body) + "\n" + text[end:]


def shown_table(text):
    """The table of figures text shows: the lines between its bench markers,
    or, in a file without them (RESULTS.md as render writes it), the first
    table under the figures' header line; None where there is neither."""
    begin, end = text.find(BEGIN_TABLE), text.find(END_TABLE)
    if begin >= 0 and end > begin:
        return [line for line in text[begin + len(BEGIN_TABLE):end].splitlines() if line.startswith("|")]
    lines = text.splitlines()
    header = table_lines(Table())[0]
    if header not in lines:
        return None
    start = lines.index(header)
    end = next((i for i in range(start, len(lines)) if not lines[i].startswith("|")), len(lines))
    return lines[start:end]


def table_changed(text, figures):
    """Whether the table of figures differs from the one text shows; the
    line naming the run and the machine is not a figure."""
    shown = shown_table(text)
    return shown is None or shown != table_lines(build(figures)[0])


def render(figures):
    table, details, conclusions = build(figures)
    meta = figures.get("meta", {})
    lines = [
        "# Benchmark results",
        "",
        f"Written by `scripts/bench.sh` on {meta.get('started', '?')} UTC; {machine_text(meta.get('machine', {}))}.",
        "Each ratio compares a figure with its floor measured in the same run; times are medians, with the "
        "interquartile range where a series was taken. Targets are goals, not tests.",
        "Reproduce with `scripts/bench.sh` (options: `--rounds N`, `--runs N`, `--rows N`, `--clicks N`, "
        "`--only SECTIONS`).",
        "",
    ] + table_lines(table)
    missed = sum(1 for r in table.rows if r[5].startswith("**missed"))
    met = sum(1 for r in table.rows if r[5].startswith("met"))
    lines += ["", f"{met} targets met, {missed} missed.", "", "## Details", ""] + details
    if conclusions:
        lines += ["## Where it goes", ""] + [f"- {c}" for c in conclusions] + [""]
    return "\n".join(lines).rstrip() + "\n"
