#!/usr/bin/env python3
"""Runs every benchmark against its floor and writes the Markdown table.

Each figure is a ratio against a floor measured in the same run, so that a
noisy machine moves both sides alike. Targets are goals to read the figures
against; a missed target is reported, never hidden.

Usage: run_bench.py --build DIR [--windows-build DIR] [--out FILE] [--runs N]
                    [--rows N] [--clicks N]
"""
import argparse
import datetime
import hashlib
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
NOT_BUILT = "not built"


# ---------------------------------------------------------------- helpers

def median(values):
    return statistics.median(values) if values else None


def spread(values, unit, digits=1):
    if not values:
        return "-"
    return f"{min(values):.{digits}f}-{max(values):.{digits}f} {unit}"


def fmt(value, unit="", digits=1):
    if value is None:
        return NOT_BUILT
    return f"{value:,.{digits}f}{(' ' + unit) if unit else ''}"


def ratio(a, b):
    if a is None or b is None or b == 0:
        return None
    return a / b


def verdict(value, limit, at_least=False):
    if value is None:
        return ""
    met = value >= limit if at_least else value <= limit
    return "met" if met else "**missed**"


def load_programs(build_dir):
    """The paths the bench build wrote for the programs it found."""
    path = Path(build_dir) / "bench" / "programs.json"
    if not path.exists():
        return {}
    programs = json.loads(path.read_text())
    failed = Path(build_dir) / "bench" / "not-built.txt"
    skip = set(failed.read_text().split()) if failed.exists() else set()
    return {name: p for name, p in programs.items() if p and Path(p).exists() and name not in skip}


def run_timed(cmd, stdin_path=None, stdout=subprocess.DEVNULL, env=None):
    """Wall time in seconds and peak resident memory in KiB of one run."""
    stdin = open(stdin_path, "rb") if stdin_path else subprocess.DEVNULL
    try:
        start = time.perf_counter()
        proc = subprocess.Popen(cmd, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE, env=env)
        _, status, usage = os.wait4(proc.pid, 0)
        elapsed = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        err = proc.stderr.read().decode(errors="replace")
        proc.stderr.close()
    finally:
        if stdin_path:
            stdin.close()
    return elapsed, usage.ru_maxrss, proc.returncode, err


class Display:
    """A private Xvfb server for the window measurements."""

    def __init__(self):
        self.proc = None
        self.name = None

    def __enter__(self):
        if not shutil.which("Xvfb"):
            return self
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "+extension", "DAMAGE"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        self.name = f":{number}" if number else None
        return self

    def __exit__(self, *exc):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()


def probe(probe_path, cmd, env, settle_ms=400, timeout_ms=30000):
    out = subprocess.run([probe_path, "--settle", str(settle_ms), "--timeout", str(timeout_ms), "--", *cmd],
                         env=env, capture_output=True, text=True)
    try:
        return json.loads(out.stdout.strip().splitlines()[-1])
    except (IndexError, json.JSONDecodeError):
        return {"error": out.stderr.strip()[-300:]}


def startup_series(probe_path, programs, env, runs, warmups=2, settle_ms=400):
    """Round-robin runs of each program, so drift hits every one alike."""
    results = {name: [] for name in programs}
    for _ in range(warmups):
        for cmd in programs.values():
            probe(probe_path, cmd, env, settle_ms)
    for _ in range(runs):
        for name, cmd in programs.items():
            r = probe(probe_path, cmd, env, settle_ms)
            if r.get("paint_ms") is not None:
                results[name].append(r)
    return results


def field(series, key):
    return [r[key] for r in series if r.get(key) is not None]


# ---------------------------------------------------------------- sections

class Report:
    def __init__(self):
        self.rows = []      # (figure, zelvo, floor, ratio, target, verdict)
        self.details = []   # lines of the details section
        self.notes = []
        self.data = {}      # figures that the analysis puts side by side

    def row(self, figure, measured, floor, r, target="", mark=""):
        self.rows.append((figure, measured, floor, r, target, mark))


def window_section(report, programs, display, runs, clicks):
    runtime_dir = tempfile.mkdtemp(prefix="zelvo-bench-xdg-")
    try:
        window_figures(report, programs, display, runs, clicks, runtime_dir)
    finally:
        shutil.rmtree(runtime_dir, ignore_errors=True)


def window_figures(report, programs, display, runs, clicks, runtime_dir):
    probe_path = programs.get("startup_probe")
    floors = {"xlib": programs.get("xlib_window"), "qt": programs.get("qt_window")}
    zelvo = programs.get("zelvo")
    if not probe_path or not display.name:
        report.row("Start-up, `zelvo` / Qt floor", NOT_BUILT, NOT_BUILT, NOT_BUILT, "<= 1.15")
        return
    env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    env["XDG_RUNTIME_DIR"] = runtime_dir  # mkdtemp makes it 0700, as Qt wants

    cmds = {name: [path] for name, path in floors.items() if path}
    if "qt" in cmds:
        cmds["qt_latin"] = [floors["qt"], "--latin-label"]
        cmds["qt_label"] = [floors["qt"], "--label"]
    if zelvo:
        cmds["zelvo"] = [zelvo]
    series = startup_series(probe_path, cmds, env, runs)

    paint = {n: median(field(s, "paint_ms")) for n, s in series.items()}
    mapped = {n: median(field(s, "map_ms")) for n, s in series.items()}
    hwm = {n: median(field(s, "hwm_kib")) for n, s in series.items()}

    report.data.update(paint=paint, hwm=hwm)
    z_paint = paint.get("zelvo")
    r_qt = ratio(z_paint, paint.get("qt"))
    r_xlib = ratio(z_paint, paint.get("xlib"))
    report.row("Start-up to painted window, `zelvo` / Qt floor", fmt(z_paint, "ms"),
               fmt(paint.get("qt"), "ms"), fmt(r_qt, "x", 2), "<= 1.15 x", verdict(r_qt, 1.15))
    report.row("Start-up to painted window, `zelvo` / Xlib floor", fmt(z_paint, "ms"),
               fmt(paint.get("xlib"), "ms"), fmt(r_xlib, "x", 2), "", "")

    z_hwm = hwm.get("zelvo")
    r_mem = ratio(z_hwm, hwm.get("qt"))
    report.row("Peak RSS after first paint, `zelvo` / Qt floor", fmt(kib_to_mib(z_hwm), "MiB"),
               fmt(kib_to_mib(hwm.get("qt")), "MiB"), fmt(r_mem, "x", 2), "<= 1.1 x", verdict(r_mem, 1.1))

    report.details.append(f"Window start-up under Xvfb, median of {runs} runs each (after 2 warm-up runs), "
                          "run in turn; exec to the map of the window and to the last change of its "
                          "pixels before 400 ms of quiet:")
    report.details.append("")
    report.details.append("| Program | Mapped | Painted (range) | Peak RSS at paint |")
    report.details.append("|---|---|---|---|")
    labels = {"zelvo": "`zelvo`", "qt": "Qt 6 Widgets floor (empty window)",
              "qt_latin": "Qt floor with one Latin label (shows the share of the font machinery)",
              "qt_label": "Qt floor with one Chinese label (adds the share of the CJK font)",
              "xlib": "Xlib floor"}
    for name in ("zelvo", "qt", "qt_latin", "qt_label", "xlib"):
        if name not in cmds:
            report.details.append(f"| {labels[name]} | {NOT_BUILT} | | |")
            continue
        s = series[name]
        report.details.append(
            f"| {labels[name]} | {fmt(mapped[name], 'ms')} | {fmt(paint[name], 'ms')} "
            f"({spread(field(s, 'paint_ms'), 'ms')}) | {fmt(kib_to_mib(hwm[name]), 'MiB')} |")
    report.details.append("")

    # Growth over many clicks, in one process that holds the real window.
    driver = programs.get("click_driver")
    if not driver:
        report.row(f"Peak RSS after {clicks:,} clicks / after first paint", NOT_BUILT, "", "", "flat (<= 1.02 x)")
        return
    out = subprocess.run([driver, str(clicks)], env=env, capture_output=True, text=True, timeout=600)
    try:
        d = json.loads(out.stdout.strip().splitlines()[-1])
    except (IndexError, json.JSONDecodeError):
        report.row(f"Peak RSS after {clicks:,} clicks / after first paint", "failed", "", "", "flat (<= 1.02 x)")
        report.notes.append(f"The click driver failed: {out.stderr.strip()[-300:]}")
        return
    after_qt = ratio(d["hwm_after_clicks_kib"], hwm.get("qt"))
    report.row(f"Peak RSS after {clicks:,} clicks, the window / Qt floor",
               fmt(kib_to_mib(d["hwm_after_clicks_kib"]), "MiB"), fmt(kib_to_mib(hwm.get("qt")), "MiB"),
               fmt(after_qt, "x", 2), "<= 1.1 x", verdict(after_qt, 1.1))
    report.data["clicks"] = d
    growth = ratio(d["hwm_after_clicks_kib"], d["hwm_after_paint_kib"])
    steady = ratio(d["hwm_after_clicks_kib"], d["hwm_after_warm_kib"])
    report.row(f"Peak RSS after {clicks:,} clicks / after first paint (one process)",
               fmt(kib_to_mib(d["hwm_after_clicks_kib"]), "MiB"),
               fmt(kib_to_mib(d["hwm_after_paint_kib"]), "MiB"), fmt(growth, "x", 3),
               "flat (<= 1.02 x)", verdict(growth, 1.02))
    report.row(f"Peak RSS after {clicks:,} clicks / after the first {d['warm_clicks']:,}",
               fmt(kib_to_mib(d["hwm_after_clicks_kib"]), "MiB"),
               fmt(kib_to_mib(d["hwm_after_warm_kib"]), "MiB"), fmt(steady, "x", 3),
               "flat (<= 1.02 x)", verdict(steady, 1.02))
    report.details.append(
        f"Click driver: the real window (`zelvo::qt::CalculatorWindow`) under Xvfb, {clicks:,} clicks of "
        f"`Command1` with entries drawn at random from a pool of 512 (channels, refusals, full-width "
        f"digits, pasted junk of ASCII, full-width forms and ideographs), the window repainted after each; "
        f"{d['seconds']:.2f} s for the clicks. Peak RSS after the first paint "
        f"{fmt(kib_to_mib(d['hwm_after_paint_kib']), 'MiB', 2)}, after {d['warm_clicks']:,} clicks "
        f"{fmt(kib_to_mib(d['hwm_after_warm_kib']), 'MiB', 2)}, after {clicks:,} "
        f"{fmt(kib_to_mib(d['hwm_after_clicks_kib']), 'MiB', 2)}.")
    report.details.append("")


def kib_to_mib(v):
    return None if v is None else v / 1024


def sections_of(exe):
    """The loaded sections of a PE file and their sizes, largest first."""
    objdump = shutil.which("i686-w64-mingw32-objdump")
    if not objdump:
        return "?"
    sizes = []
    for line in subprocess.run([objdump, "-h", exe], capture_output=True, text=True).stdout.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[0].isdigit() and not parts[1].startswith(".debug"):
            sizes.append((int(parts[2], 16), parts[1]))
    names = {".eh_fram": ".eh_frame"}  # PE section names stop at eight characters
    return ", ".join(f"{names.get(name, name)} {size / 1024:.1f} KiB" for size, name in sorted(sizes, reverse=True))


def imports_of(exe):
    objdump = shutil.which("i686-w64-mingw32-objdump") or shutil.which("objdump")
    if not objdump:
        return None
    out = subprocess.run([objdump, "-p", exe], capture_output=True, text=True).stdout
    return sorted({line.split("DLL Name:")[1].strip() for line in out.splitlines() if "DLL Name:" in line},
                  key=str.lower)


def windows_section(report, windows_programs, native_programs, runs):
    exe = windows_programs.get("zelvo")
    floor = windows_programs.get("win32_window")
    size = Path(exe).stat().st_size / 1024 if exe else None
    floor_size = Path(floor).stat().st_size / 1024 if floor else None
    report.data["floor_kib"] = floor_size
    report.row("`zelvo.exe` size", fmt(size, "KiB"), fmt(floor_size, "KiB"), fmt(ratio(size, floor_size), "x", 2),
               "< 300 KiB", "" if size is None else ("met" if size < 300 else "**missed**"))
    if exe:
        strip = shutil.which("i686-w64-mingw32-strip")
        if strip:
            with tempfile.TemporaryDirectory() as tmp:
                copy = Path(tmp) / "zelvo.exe"
                shutil.copy(exe, copy)
                subprocess.run([strip, "-s", str(copy)], capture_output=True)
                stripped = copy.stat().st_size / 1024
            report.data.update(exe_kib=size, exe_stripped_kib=stripped)
            report.details.append(
                f"`zelvo.exe` as built: {size:,.1f} KiB; with its symbols and debugging sections stripped "
                f"(`i686-w64-mingw32-strip -s`): {stripped:,.1f} KiB. Sections: {sections_of(exe)}.")
            report.details.append("")
    imports = imports_of(exe) if exe else None
    floor_imports = imports_of(floor) if floor else None
    own = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "comctl32.dll"}
    mark = "" if not imports else ("met" if {i.lower() for i in imports} <= own else "**missed**")
    report.row("`zelvo.exe` imports", ", ".join(imports) if imports else NOT_BUILT,
               ", ".join(floor_imports) if floor_imports else NOT_BUILT, "", "Windows' own DLLs", mark)

    probe_path = native_programs.get("startup_probe")
    wine_env = HERE.parent / "scripts" / "wine-env.sh"
    if not (exe and floor and probe_path and shutil.which("wine") and wine_env.exists()):
        report.row("Start-up under Wine, `zelvo.exe` / Win32 floor", NOT_BUILT, NOT_BUILT, "", "", "")
        return
    # The project's own throw-away Wine (prefix, locale, Xvfb, one running
    # wineserver), with this script run inside it for the series.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(["bash", str(wine_env), sys.executable, str(Path(__file__).resolve()), "--wine-series",
                        out.name, "--probe", probe_path, "--runs", str(runs), "--program", f"zelvo.exe={exe}",
                        "--program", f"floor={floor}", "--program", f"floor_label={floor}|label"],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=1800)  # no pipes: Wine's helper processes would hold them open
        try:
            series = json.loads(Path(out.name).read_text())
        except (OSError, json.JSONDecodeError):
            series = {}
    slow = sum(1 for runs_of in series.values() for r in runs_of if r.get("paint_ms", 0) > 5000)
    if slow:
        report.notes.append(
            f"{slow} start-ups under Wine took more than 5 s: Wine waits up to 10 s for its desktop process "
            "when that is busy or gone; the medians include them as measured. Rerun on a quiet machine.")
    z = median(field(series.get("zelvo.exe", []), "paint_ms"))
    f = median(field(series.get("floor", []), "paint_ms"))
    r = ratio(z, f)
    report.row("Start-up under Wine, `zelvo.exe` / Win32 floor", fmt(z, "ms"), fmt(f, "ms"), fmt(r, "x", 2), "", "")
    wine_version = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
    report.details.append(
        f"Windows build: `zelvo.exe` and the floor (`bench/floors/win32_window.cpp`) built by the same "
        f"cross compiler and toolchain file, static, PE32 GUI. Start-up under Wine ({wine_version}) in "
        f"`scripts/wine-env.sh` with its wineserver running, median of {runs} runs each after 2 warm-up "
        f"runs: `zelvo.exe` {spread(field(series.get('zelvo.exe', []), 'paint_ms'), 'ms')}, floor "
        f"{spread(field(series.get('floor', []), 'paint_ms'), 'ms')}; the floor with one Chinese label in the "
        f"message font (`win32_window.exe label`, not a floor: it shows the font's share) "
        f"{fmt(median(field(series.get('floor_label', []), 'paint_ms')), 'ms')}. Peak RSS under Wine: "
        f"`zelvo.exe` {fmt(kib_to_mib(median(field(series.get('zelvo.exe', []), 'hwm_kib'))), 'MiB')}, floor "
        f"{fmt(kib_to_mib(median(field(series.get('floor', []), 'hwm_kib'))), 'MiB')}, floor with label "
        f"{fmt(kib_to_mib(median(field(series.get('floor_label', []), 'hwm_kib'))), 'MiB')}.")
    report.details.append("")


def wine_series(args):
    """Inside scripts/wine-env.sh: the start-up series of each Windows program."""
    programs = dict(p.split("=", 1) for p in args.program)
    cmds = {name: ["wine", *path.split("|")] for name, path in programs.items()}
    series = startup_series(args.probe, cmds, dict(os.environ), args.runs, warmups=2, settle_ms=600)
    Path(args.wine_series).write_text(json.dumps(series))
    return 0


def library_section(report, programs):
    bench = programs.get("frequency_code_bench")
    if not bench:
        report.row("`frequency_code`, accepted entry / integer floor", NOT_BUILT, NOT_BUILT, "", "", "")
        return
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.2"],
                         capture_output=True, text=True)
    if out.returncode != 0:
        report.row("`frequency_code`", "failed", "", "", "", "")
        report.notes.append(out.stderr.strip()[-300:])
        return
    data = json.loads(out.stdout)
    to_ns = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    med = {b["run_name"]: b["real_time"] * to_ns[b["time_unit"]]
           for b in data["benchmarks"] if b.get("aggregate_name") == "median"}
    acc, ref, floor = med["frequency_code_accepted"], med["frequency_code_refused"], med["floor_accepted"]
    sweep, floor_sweep = med["frequency_code_band_sweep"], med["floor_band_sweep"]
    report.data.update(accepted_ns=acc, floor_ns=floor)
    report.row("`frequency_code`, accepted entry / integer floor", fmt(acc, "ns"), fmt(floor, "ns"),
               fmt(acc / floor, "x", 1), "", "")
    report.row("`frequency_code`, refused entry / integer floor", fmt(ref, "ns"), fmt(floor, "ns"),
               fmt(ref / floor, "x", 1), "", "")
    report.row("`frequency_code`, whole band (9,602 codes) / integer floor", fmt(sweep / 1e6, "ms", 2),
               fmt(floor_sweep / 1e6, "ms", 3), fmt(sweep / floor_sweep, "x", 1), "", "")
    report.details.append(
        "Library: Google Benchmark, median of 5 repetitions. The floor turns the step count straight into "
        "the code (16-bit reversal and three hex bytes) and is checked against `frequency_code` over the "
        "whole band before timing.")
    report.details.append("")


def timed_to_file(cmd, out_path, runs):
    """Wall times of runs of cmd writing to out_path, as a user's `> file` does; the last peak RSS."""
    times, rss, codes, err = [], 0, set(), ""
    for _ in range(runs):
        with open(out_path, "wb") as out:
            t, r, code, e = run_timed(cmd, stdout=out)
        times.append(t)
        rss = max(rss, r)
        codes.add(code)
        err = err or e
    return times, rss, codes, err


def peak_rss(programs, cmd, work):
    """Peak RSS in KiB of one run of cmd, output to /dev/null."""
    wrapper = programs.get("peak_rss")
    if not wrapper:
        return None
    result = work / "peak-rss.txt"
    subprocess.run([wrapper, str(result), *cmd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return int(result.read_text())
    except (OSError, ValueError):
        return None


def cli_section(report, programs, rows, work):
    tool = programs.get("zelvo-code")
    data = work / f"channels-{rows}.csv"
    small = work / "channels-10000.csv"
    for path, n in ((data, rows), (small, 10000)):
        if not path.exists():
            with open(path, "w") as f:
                subprocess.run([sys.executable, str(HERE / "make_channels.py"), str(n)], stdout=f, check=True)
    size_mb = data.stat().st_size / 1e6
    python = [sys.executable, str(HERE / "channel_codes.py"), str(data)]
    cat = ["cat", str(data)]
    out_cat, out_py, out_tool = work / "out-cat.csv", work / "out-python.csv", work / "out-zelvo-code.csv"

    cat_t = timed_to_file(cat, out_cat, 5)[0]
    py_t = timed_to_file(python, out_py, 3)[0]
    t_cat, t_py = median(cat_t), median(py_t)
    where = (f"Channel list: {rows:,} rows (name, rx, tx in kHz), {size_mb:.1f} MB, read from a file and "
             "written to a file, as `zelvo-code csv in.csv > out.csv` does; medians of 5 runs (`cat`, "
             "`zelvo-code`) and 3 (Python, `bench/channel_codes.py`).")
    if not tool:
        report.row(f"`zelvo-code csv`, {rows:,} rows / `cat` of the same file", NOT_BUILT, fmt(t_cat, "s", 3),
                   "", "<= 10 x", "")
        report.row("`zelvo-code csv` speed-up over the Python script", NOT_BUILT, fmt(t_py, "s", 2), "",
                   ">= 20 x", "")
        report.row("`zelvo-code csv` peak RSS, 1,000,000 rows / 10,000 rows", NOT_BUILT, "", "",
                   "flat (<= 1.1 x)", "")
        report.details.append(f"{where} `cat` {t_cat:.3f} s, Python {t_py:.2f} s ({rows / t_py:,.0f} rows/s).")
        report.details.append("")
        return
    z_times, _, codes, err = timed_to_file([tool, "csv", str(data)], out_tool, 5)
    z_t = median(z_times)
    z_mem = peak_rss(programs, [tool, "csv", str(data)], work)
    small_mem = peak_rss(programs, [tool, "csv", str(small)], work)

    # The comparison only means something if both give the same list.
    digest = lambda p: hashlib.sha256(p.read_bytes()).hexdigest()
    same = digest(out_tool) == digest(out_py)

    report.data.update(cli_seconds=z_t, cli_rows=rows, cat_seconds=t_cat, python_seconds=t_py)
    r_cat = z_t / t_cat
    speedup = t_py / z_t
    report.row(f"`zelvo-code csv`, {rows:,} rows / `cat` of the same file", fmt(z_t, "s", 3),
               fmt(t_cat, "s", 3), fmt(r_cat, "x", 1), "<= 10 x", verdict(r_cat, 10))
    report.row("`zelvo-code csv` speed-up over the Python script", fmt(z_t, "s", 3), fmt(t_py, "s", 2),
               fmt(speedup, "x", 1), ">= 20 x", verdict(speedup, 20, at_least=True))
    mem_growth = ratio(z_mem, small_mem)
    report.row(f"`zelvo-code csv` peak RSS, {rows:,} rows / 10,000 rows", fmt(kib_to_mib(z_mem), "MiB", 2),
               fmt(kib_to_mib(small_mem), "MiB", 2), fmt(mem_growth, "x", 2), "flat (<= 1.1 x)",
               verdict(mem_growth, 1.1))
    report.details.append(
        f"{where} `zelvo-code`: {rows / z_t:,.0f} rows/s, {size_mb / z_t:,.1f} MB/s in "
        f"(range {spread(z_times, 's', 3)}); Python {rows / t_py:,.0f} rows/s; `cat` {size_mb / t_cat:,.0f} MB/s. "
        f"The two lists written are identical: {'yes' if same else '**no**'}.")
    report.details.append("")
    if codes != {0}:
        report.notes.append(f"`zelvo-code csv` exited with {sorted(codes)}: {err.strip()[-200:]}")
    if not same:
        report.notes.append("`zelvo-code csv` and the Python script wrote different lists, so the speed-up "
                            "compares unlike work.")
    for p in (out_cat, out_py, out_tool):
        p.unlink(missing_ok=True)


# ---------------------------------------------------------------- analysis

def analysis(report):
    """Where the time and memory above the floors go, from this run's own figures."""
    d, lines = report.data, []
    paint, hwm = d.get("paint", {}), d.get("hwm", {})
    if all(paint.get(k) for k in ("zelvo", "qt", "qt_latin", "qt_label")):
        font = paint["qt_latin"] - paint["qt"]
        cjk = paint["qt_label"] - paint["qt_latin"]
        own = paint["zelvo"] - paint["qt_label"]
        lines.append(
            f"Start-up: `zelvo` takes {paint['zelvo'] - paint['qt']:+.1f} ms over the empty Qt window. One Latin "
            f"label costs that window {font:+.1f} ms (Qt sets up its font database, fontconfig's "
            f"configuration and caches, only once text is shown), one Chinese label {cjk:+.1f} ms more (the CJK "
            + (f"font), which leaves {own:+.1f} ms for the calculator's own controls. " if own >= 1 else
               "font), which leaves nothing measurable, within this run's noise, for the calculator's own "
               "controls. ")
            + "The empty window draws no "
            "text, so the target compares the calculator with a window that skips the font machinery every "
            "window with Chinese texts needs; against the floor with one Chinese label `zelvo` stands at "
            f"{paint['zelvo'] / paint['qt_label']:.2f} x.")
    if all(hwm.get(k) for k in ("zelvo", "qt", "qt_latin", "qt_label")):
        mib = lambda k1, k2: (hwm[k1] - hwm[k2]) / 1024
        lines.append(
            f"Memory: of `zelvo`'s {mib('zelvo', 'qt'):+.1f} MiB over the empty Qt window, the font database "
            f"accounts for {mib('qt_latin', 'qt'):+.1f} MiB and the CJK font for {mib('qt_label', 'qt_latin'):+.1f} "
            f"MiB, leaving {mib('zelvo', 'qt_label'):+.1f} MiB for the controls; against the floor with one "
            f"Chinese label `zelvo` stands at {hwm['zelvo'] / hwm['qt_label']:.2f} x.")
    if d.get("clicks"):
        c = d["clicks"]
        steady = c["hwm_after_clicks_kib"] / c["hwm_after_warm_kib"]
        lines.append(
            f"Clicks: the peak rises {(c['hwm_after_warm_kib'] - c['hwm_after_paint_kib']) / 1024:+.1f} MiB over "
            f"the first {c['warm_clicks']:,} clicks, while glyphs not drawn before (the pool's junk holds some "
            f"hundreds of different ideographs) are rasterised into Qt's glyph cache, then "
            f"{(c['hwm_after_clicks_kib'] - c['hwm_after_warm_kib']) / 1024:+.2f} MiB over the remaining "
            f"{c['clicks'] - c['warm_clicks']:,}: "
            + ("flat, no sign of a leak." if steady <= 1.02 else
               "still rising; run more clicks (`--clicks`) to tell a filling cache from a leak."))
    if d.get("exe_kib"):
        stripped = d["exe_stripped_kib"]
        symbols = (f"{d['exe_kib']:,.0f} KiB as built, {stripped:,.0f} KiB without the symbols and debugging "
                   "sections that the static mingw-w64 runtime brings; linking with `-s` takes those off. "
                   if stripped < d["exe_kib"] - 1 else f"{d['exe_kib']:,.0f} KiB, already without symbols. ")
        lines.append(
            f"`zelvo.exe`: {symbols}The code is the program's own together with the statically linked C and "
            "C++ runtime (such as the general number reading behind `std::from_chars`), and `.eh_frame` holds "
            "the unwinding tables of both. What would close the gap to 300 KiB: fewer runtime parts in the "
            "window program and smaller unwinding tables (exceptions off where nothing throws); the floor, "
            f"which uses no C++ library, is {d.get('floor_kib', 0):,.0f} KiB.")
    if d.get("accepted_ns") and d.get("cli_seconds"):
        share = 2 * d["accepted_ns"] * 1e-9 * d["cli_rows"] / d["cli_seconds"]
        needed = d["python_seconds"] / 20
        lines.append(
            f"`zelvo-code csv`: two codes per row, at the {d['accepted_ns']:,.0f} ns that `frequency_code` takes "
            f"for one, make {share:.0%} of its {d['cli_seconds']:.2f} s. The library builds each code through texts, as the "
            "calculation is defined (binary digit text, four nibble texts each read back as a decimal number, "
            f"hexadecimal texts), where the integer floor needs {d['floor_ns']:.0f} ns. 20 x the Python script "
            f"means {needed:.2f} s, 10 x `cat` {10 * d['cat_seconds']:.2f} s; the codes alone take "
            f"{2 * d['accepted_ns'] * 1e-9 * d['cli_rows']:.2f} s. What would close it: an integer fast path in the library for entries "
            "that passed the band and step checks (its answers proved equal to the text route over the whole "
            "band, as the benchmark's own check does).")
    return lines


# ---------------------------------------------------------------- output

def machine():
    cpu = ""
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    qt = subprocess.run(["pkg-config", "--modversion", "Qt6Widgets"], capture_output=True, text=True).stdout.strip()
    return f"{cpu or platform.processor()}, {os.cpu_count()} cores, Linux {platform.release()}, Qt {qt or '?'}"


def render(report, started):
    lines = [
        "# Benchmark results",
        "",
        f"Written by `scripts/bench.sh` on {started:%Y-%m-%d %H:%M} UTC; {machine()}.",
        "Each ratio compares a figure with its floor measured in the same run. Targets are goals, not tests.",
        "Reproduce with `scripts/bench.sh` (options: `--runs N`, `--rows N`, `--clicks N`).",
        "",
        "| Figure | Zelvo | Floor | Ratio | Target | |",
        "|---|---|---|---|---|---|",
    ]
    for r in report.rows:
        lines.append("| " + " | ".join(r) + " |")
    lines += ["", "## Details", ""] + report.details
    reading = analysis(report)
    if reading:
        lines += ["## Where it goes", ""] + [f"- {line}" for line in reading] + [""]
    if report.notes:
        lines += ["## Notes", ""] + [f"- {n}" for n in report.notes] + [""]
    return "\n".join(lines).rstrip() + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="native bench build directory")
    parser.add_argument("--wine-series", help=argparse.SUPPRESS)
    parser.add_argument("--probe", help=argparse.SUPPRESS)
    parser.add_argument("--program", action="append", default=[], help=argparse.SUPPRESS)
    parser.add_argument("--windows-build", help="cross-compiled Windows bench build directory")
    parser.add_argument("--out", help="Markdown file to write")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--clicks", type=int, default=10_000)
    parser.add_argument("--only", default="window,windows,library,cli",
                        help="comma-separated sections to run: window, windows, library, cli")
    args = parser.parse_args()
    if args.wine_series:
        return wine_series(args)
    if not args.build:
        parser.error("--build is required")

    started = datetime.datetime.now(datetime.timezone.utc)
    programs = load_programs(args.build)
    windows_programs = load_programs(args.windows_build) if args.windows_build else {}
    work = Path(args.build) / "bench" / "data"
    work.mkdir(parents=True, exist_ok=True)

    report = Report()
    only = set(args.only.split(","))
    if "window" in only:
        with Display() as display:
            window_section(report, programs, display, args.runs, args.clicks)
    if "windows" in only:
        windows_section(report, windows_programs, programs, args.runs)
    if "library" in only:
        library_section(report, programs)
    if "cli" in only:
        cli_section(report, programs, args.rows, work)

    text = render(report, started)
    sys.stdout.write(text)
    if args.out:
        Path(args.out).write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
