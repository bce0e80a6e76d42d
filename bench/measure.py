"""Measures every benchmark and its floor, and returns the raw figures.

Nothing here formats or judges: each section returns plain numbers (whole
series, not only medians) that bench/report.py turns into the table and its
conclusions, so a run's figures can be kept as JSON and rendered again.
"""
import collections
import hashlib
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
WARMUPS = 2

# Gzipped sizes, measured as the release test measures the single page.
sys.path.insert(0, str(HERE.parent / "packaging"))
import sizes  # noqa: E402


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
    """Wall time in seconds, exit status and the end of stderr of one run."""
    stdin = open(stdin_path, "rb") if stdin_path else subprocess.DEVNULL
    with tempfile.TemporaryFile() as err:
        try:
            start = time.perf_counter()
            status = subprocess.run(cmd, stdin=stdin, stdout=stdout, stderr=err, env=env).returncode
            elapsed = time.perf_counter() - start
        finally:
            if stdin_path:
                stdin.close()
        err.seek(0)
        return elapsed, status, err.read()[-400:].decode(errors="replace")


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


def probe(probe_path, cmd, env, settle_ms, timeout_ms=30000):
    out = subprocess.run([probe_path, "--settle", str(settle_ms), "--timeout", str(timeout_ms), "--", *cmd],
                         env=env, capture_output=True, text=True)
    try:
        return json.loads(out.stdout.strip().splitlines()[-1])
    except (IndexError, json.JSONDecodeError):
        return {"error": out.stderr.strip()[-300:]}


def startup_series(probe_path, programs, env, runs, settle_ms):
    """Each program's start-ups, interleaved (A B C A B C ...) after warm-up
    rounds, so that a machine's drift falls on every program alike.

    Returns {name: {"paint_ms": [...], "map_ms": [...], "hwm_kib": [...],
    "failed": N, "pixels": digest}}, the series in run order, with the
    digest of the painted window's pixels seen most often."""
    series = {name: {"paint_ms": [], "map_ms": [], "hwm_kib": [], "failed": 0} for name in programs}
    digests = {name: collections.Counter() for name in programs}
    for _ in range(WARMUPS):
        for cmd in programs.values():
            probe(probe_path, cmd, env, settle_ms)
    for _ in range(runs):
        for name, cmd in programs.items():
            r = probe(probe_path, cmd, env, settle_ms)
            if r.get("paint_ms") is None or r.get("hwm_kib") is None:
                series[name]["failed"] += 1
                continue
            for key in ("paint_ms", "map_ms", "hwm_kib"):
                series[name][key].append(r[key])
            if r.get("pixels"):
                digests[name][r["pixels"]] += 1
    for name, seen in digests.items():
        if seen:
            series[name]["pixels"] = seen.most_common(1)[0][0]
    return series


# ---------------------------------------------------------------- Linux window

def instructions(probe_path, cmd, env, work_dir, runs=3):
    """Instructions (valgrind's callgrind) that cmd runs from exec until its
    window is painted and settled, the median of runs; None without
    valgrind. The program is ended by the probe, as in the start-up series,
    and callgrind writes its count as it ends."""
    if not shutil.which("valgrind"):
        return None
    counts = []
    for i in range(runs):
        out_dir = Path(work_dir) / f"callgrind-{i}"
        out_dir.mkdir(parents=True)
        probe(probe_path, ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_dir}/out.%p", *cmd], env,
              1500, 180000)
        # A program that forks leaves a file for the child too; the first
        # process is the one started.
        files = sorted(out_dir.glob("out.*"), key=lambda f: int(f.suffix[1:]))
        for line in (files[0].read_text(errors="replace").splitlines() if files else []):
            if line.startswith("summary:"):
                counts.append(int(line.split()[1]))
                break
    return statistics.median(counts) if counts else None


def window_section(programs, runs, clicks):
    probe_path = programs.get("startup_probe")
    qt_floor = programs.get("qt_window")
    cmds = {}
    if programs.get("zelvo"):
        cmds["zelvo"] = [programs["zelvo"]]
    if programs.get("qt_direct_window"):
        cmds["qt_direct"] = [programs["qt_direct_window"]]
    if qt_floor:
        cmds["qt_label"] = [qt_floor, "--label"]
        cmds["qt"] = [qt_floor]
        cmds["qt_latin"] = [qt_floor, "--latin-label"]
        cmds["qt_texts"] = [qt_floor, "--form-texts"]
    if programs.get("xlib_window"):
        cmds["xlib"] = [programs["xlib_window"]]
    result = {"runs": runs, "warmups": WARMUPS, "settle_ms": 400, "series": {}, "clicks": None}
    with Display() as display, tempfile.TemporaryDirectory(prefix="zelvo-bench-xdg-") as runtime_dir:
        if not probe_path or not display.name:
            result["missing"] = "startup_probe or Xvfb"
            return result
        env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime_dir)
        env.pop("WAYLAND_DISPLAY", None)
        os.chmod(runtime_dir, 0o700)  # as Qt wants
        result["series"] = startup_series(probe_path, cmds, env, runs, result["settle_ms"])
        with tempfile.TemporaryDirectory(prefix="zelvo-bench-callgrind-") as work_dir:
            counts = {name: instructions(probe_path, cmds[name], env, Path(work_dir) / name)
                      for name in ("zelvo", "qt_direct") if name in cmds}
        result["instructions"] = {name: n for name, n in counts.items() if n}

        driver = programs.get("click_driver")
        if driver:
            out = subprocess.run([driver, str(clicks)], env=env, capture_output=True, text=True, timeout=600)
            try:
                result["clicks"] = json.loads(out.stdout.strip().splitlines()[-1])
            except (IndexError, json.JSONDecodeError):
                result["clicks_error"] = out.stderr.strip()[-300:]
    return result


# ---------------------------------------------------------------- Windows programs

def sections_of(exe):
    """The loaded sections of a PE file and their sizes in bytes."""
    objdump = shutil.which("i686-w64-mingw32-objdump")
    if not objdump:
        return {}
    names = {".eh_fram": ".eh_frame"}  # PE section names stop at eight characters
    sizes = {}
    for line in subprocess.run([objdump, "-h", exe], capture_output=True, text=True).stdout.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[0].isdigit() and not parts[1].startswith(".debug"):
            sizes[names.get(parts[1], parts[1])] = int(parts[2], 16)
    return sizes


def imports_of(exe):
    objdump = shutil.which("i686-w64-mingw32-objdump") or shutil.which("objdump")
    if not objdump:
        return None
    out = subprocess.run([objdump, "-p", exe], capture_output=True, text=True).stdout
    return sorted({line.split("DLL Name:")[1].strip() for line in out.splitlines() if "DLL Name:" in line},
                  key=str.lower)


def exe_facts(path):
    if not path:
        return None
    return {"bytes": Path(path).stat().st_size, "sections": sections_of(path), "imports": imports_of(path)}


def compiler_of(build_dir):
    """The first line of --version of the C++ compiler a build folder was
    configured with (as CMake found it, a toolchain file's included): a size
    is a figure of its compiler too."""
    if not build_dir:
        return None
    for found in sorted(Path(build_dir).glob("CMakeFiles/*/CMakeCXXCompiler.cmake")):
        path = re.search(r'^set\(CMAKE_CXX_COMPILER "([^"]+)"\)', found.read_text(), re.MULTILINE)
        if not path:
            continue
        out = subprocess.run([path.group(1), "--version"], capture_output=True, text=True).stdout
        said = out.splitlines()[0].strip() if out else path.group(1)
        # mingw-w64's g++ names only its major version there; the package
        # that installed the compiler names its build exactly.
        owner = shutil.which("dpkg-query") and subprocess.run(
            ["dpkg-query", "-S", str(Path(path.group(1)).resolve())], capture_output=True,
            text=True).stdout.split(":")[0].strip()
        if owner:
            version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", owner], capture_output=True,
                                     text=True).stdout.strip()
            said += f" (Debian's {owner} {version})"
        return said
    return None


def windows_section(windows_programs, native_programs, runs, windows_build=None):
    exe = windows_programs.get("zelvo")
    floor = windows_programs.get("win32_window")
    result = {
        "exe": {"zelvo.exe": exe_facts(exe), "zelvo-code.exe": exe_facts(windows_programs.get("zelvo-code")),
                "floor": exe_facts(floor)},
        "compiler": compiler_of(windows_build),
        "runs": runs, "warmups": WARMUPS, "settle_ms": 600, "series": {},
    }
    probe_path = native_programs.get("startup_probe")
    wine_env = HERE.parent / "scripts" / "wine-env.sh"
    if not (exe and floor and probe_path and shutil.which("wine") and wine_env.exists()):
        result["missing"] = "zelvo.exe, the Win32 floor, startup_probe or Wine"
        return result
    more = [f"floor_label_v6={windows_programs['win32_window_v6']}|label"] if windows_programs.get("win32_window_v6") else []
    if windows_programs.get("win32_direct_window"):
        more.append(f"direct={windows_programs['win32_direct_window']}")
    result["wine"] = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
    # The project's own throw-away Wine (prefix, locale, Xvfb, one running
    # wineserver), with this module run inside it for the series.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(["bash", str(wine_env), sys.executable, str(Path(__file__).resolve()), out.name, probe_path,
                        str(runs), str(result["settle_ms"]),
                        f"zelvo.exe={exe}", f"floor_label={floor}|label", f"floor={floor}", *more],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=1800)  # no pipes: Wine's helper processes would hold them open
        try:
            result["series"] = json.loads(Path(out.name).read_text())
        except (OSError, json.JSONDecodeError):
            result["series"] = {}
    return result


def wine_series(out_path, probe_path, runs, settle_ms, programs):
    """Inside scripts/wine-env.sh: the start-up series of each Windows program."""
    pairs = dict(p.split("=", 1) for p in programs)
    cmds = {name: ["wine", *path.split("|")] for name, path in pairs.items()}
    series = startup_series(probe_path, cmds, dict(os.environ), runs, settle_ms)
    Path(out_path).write_text(json.dumps(series))
    return 0


# ---------------------------------------------------------------- library

def library_section(programs):
    bench = programs.get("frequency_code_bench")
    if not bench:
        return {"missing": "frequency_code_bench"}
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.2"],
                         capture_output=True, text=True)
    if out.returncode != 0:
        return {"error": out.stderr.strip()[-300:]}
    data = json.loads(out.stdout)
    to_ns = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    return {"repetitions": 5,
            "median_ns": {b["run_name"]: b["real_time"] * to_ns[b["time_unit"]]
                          for b in data["benchmarks"] if b.get("aggregate_name") == "median"}}


# ---------------------------------------------------------------- channel list

def median_interval(values, z=1.96):
    """A distribution-free 95 % interval of the median: the order statistics
    at n/2 -+ z*sqrt(n)/2."""
    s = sorted(values)
    n = len(s)
    half = z * n ** 0.5 / 2
    lo = max(0, int(n / 2 - half))
    hi = min(n - 1, int(n / 2 + half + 0.999))
    return s[lo], s[hi]


def precise_median(times, run_once, most=1281, within=0.05):
    """Adds runs to times until the 95 % interval of the median lies within
    `within` of the median on both sides, so that a ratio divided by it moves
    by no more than twice that; each round doubles the count."""
    times = list(times)
    while True:
        med = statistics.median(times)
        lo, hi = median_interval(times)
        if (med - lo <= within * med and hi - med <= within * med) or len(times) >= most:
            return times
        times += [run_once() for _ in range(len(times))]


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


def channel_list(work, rows, refused=False):
    path = work / f"channels-{rows}{'-refused' if refused else ''}.csv"
    if not path.exists():
        with open(path, "w") as f:
            subprocess.run([sys.executable, str(HERE / "make_channels.py"), str(rows)] + (["--refused"] if refused else []),
                           stdout=f, check=True)
    return path


def list_runs(programs, data, runs, work, name):
    """`zelvo-code csv` on the list, its output and its messages each to a
    file, in turn with `cat` of the list and with the floor that reads the
    list and writes as many bytes as zelvo-code wrote to each: three series
    of runs that pair by round."""
    tool, floor = programs["zelvo-code"], programs.get("list_io_floor")
    out, err = work / f"out-{name}.csv", work / f"err-{name}.txt"

    def timed(cmd):
        with open(out, "wb") as o, open(err, "wb") as e:
            start = time.perf_counter()
            status = subprocess.run(cmd, stdout=o, stderr=e).returncode
            return time.perf_counter() - start, status

    cmd = [tool, "csv", str(data)]
    _, status = timed(cmd)
    written = {"out_bytes": out.stat().st_size, "err_bytes": err.stat().st_size, "status": status,
               "stderr": err.read_bytes()[-400:].decode(errors="replace")}
    floor_cmd = [floor, str(data), str(written["out_bytes"]), str(written["err_bytes"])] if floor else None
    series = {"zelvo_s": [], "cat_s": [], "floor_s": []}
    for _ in range(runs):
        series["zelvo_s"].append(timed(cmd)[0])
        series["cat_s"].append(timed(["cat", str(data)])[0])
        if floor_cmd:
            series["floor_s"].append(timed(floor_cmd)[0])
    for p in (out, err):
        p.unlink(missing_ok=True)
    return {**written, **series}


def cli_section(programs, rows, runs, work):
    """`zelvo-code csv` against `cat` of the same file and the Python script,
    each writing to a file as a user's `> out.csv` does; and on the same list
    with a quarter of its rows refused, its messages to a file too. Both also
    against a floor that reads the list and writes as many bytes as
    zelvo-code does."""
    tool = programs.get("zelvo-code")
    data, small = channel_list(work, rows), channel_list(work, 1000)
    out_cat, out_py, out_tool = work / "out-cat.csv", work / "out-python.csv", work / "out-zelvo-code.csv"
    result = {"rows": rows, "bytes": data.stat().st_size, "small_rows": 1000}

    def to_file(cmd, out_path):
        with open(out_path, "wb") as out:
            return run_timed(cmd, stdout=out)

    cat = ["cat", str(data)]
    run_cat = lambda: to_file(cat, out_cat)[0]
    run_cat()  # the list into the page cache
    result["python_s"] = [to_file([sys.executable, str(HERE / "channel_codes.py"), str(data)], out_py)[0]
                          for _ in range(3)]
    if not tool:
        result["missing"] = "zelvo-code"
        result["cat_s"] = precise_median([run_cat() for _ in range(runs)], run_cat)
        return result
    cmd = [tool, "csv", str(data)]
    to_file(cmd, out_tool)
    # zelvo-code and cat in turn, so that both see the same machine; then
    # more of cat alone, which is short enough for its noise to matter.
    zelvo_s, cat_s, statuses, err = [], [], set(), ""
    for _ in range(runs):
        t, status, e = to_file(cmd, out_tool)
        zelvo_s.append(t)
        statuses.add(status)
        err = err or e
        cat_s.append(run_cat())
    result.update(zelvo_s=zelvo_s, cat_s=precise_median(cat_s, run_cat), statuses=sorted(statuses), stderr=err)
    result["rss_kib"] = {"large": peak_rss(programs, cmd, work),
                         "small": peak_rss(programs, [tool, "csv", str(small)], work)}
    digest = lambda p: hashlib.sha256(p.read_bytes()).hexdigest()
    result["same_output"] = digest(out_tool) == digest(out_py)
    for p in (out_cat, out_py, out_tool):
        p.unlink(missing_ok=True)
    # Rounds in turn against the floor, for the clean list and the refused one.
    result["lists"] = {}
    for name, refused in (("clean", False), ("refused", True)):
        listed = channel_list(work, rows, refused)
        result["lists"][name] = {"bytes": listed.stat().st_size, **list_runs(programs, listed, runs, work, name)}
    return result


# ---------------------------------------------------------------- a list coded before

CODED_CELL_MIB = 100
CODED_ROWS = 1000
# Where the long cell stands: the list as `zelvo-code csv` writes it, the
# codes after the frequency cells, with an old rx_code that long; and one
# with the codes first, whose long cell is a name between them and the
# frequency cells, which the codes depend on.
CODED_LISTS = {
    "code_cell": ("name,rx,tx,rx_code,tx_code", lambda name, old: (name, "430000", "431000", old, "FF26AC01")),
    "between_cell": ("rx_code,tx_code,name,rx,tx", lambda name, old: (old, "FF26AC01", name, "430000", "431000")),
}


def coded_list(work, where):
    """A list coded before, of CODED_ROWS rows, the middle one with a cell
    of CODED_CELL_MIB MiB where `where` says."""
    path = work / f"coded-{where}-{CODED_CELL_MIB}mib.csv"
    if not path.exists():
        header, cells = CODED_LISTS[where]
        long_cell = "x" * (CODED_CELL_MIB << 20)
        with open(path, "w") as f:
            f.write(header + "\n")
            for i in range(CODED_ROWS):
                long_here = i == CODED_ROWS // 2
                name = long_cell if long_here and where == "between_cell" else f"CH{i + 1:07d}"
                old = long_cell if long_here and where == "code_cell" else "FFC54301"
                f.write(",".join(cells(name, old)) + "\n")
    return path


def coded_section(programs, work):
    """Peak RSS of `zelvo-code csv` on each list coded before, which holds
    a row's cells from its first code column on as far as it must, and on
    a clean list of as many rows beside them."""
    tool = programs.get("zelvo-code")
    result = {"cell_mib": CODED_CELL_MIB, "rows": CODED_ROWS}
    if not tool:
        result["missing"] = "zelvo-code"
        return result
    clean = peak_rss(programs, [tool, "csv", str(channel_list(work, CODED_ROWS))], work)
    result["clean_rss_mib"] = clean / 1024 if clean is not None else None
    result["rss_mib"] = {}
    for where in CODED_LISTS:
        kib = peak_rss(programs, [tool, "csv", str(coded_list(work, where))], work)
        result["rss_mib"][where] = kib / 1024 if kib is not None else None
    return result


# ---------------------------------------------------------------- web page

def web_section(web_build, runs, zelvo_code=None, work=None):
    """Gzipped sizes of what the page loads, and its time from navigation to
    the first code in headless Chromium against a blank page."""
    site = Path(web_build) / "site" if web_build else None
    single = Path(web_build) / "zelvo.html" if web_build else None
    if not site or not (site / "index.html").exists():
        return {"missing": "the web build (scripts/build-web.sh)"}
    # What the page fetches before its first code: the page and its module.
    result = {"gzip_bytes": {name: sizes.gzipped_size(site / name) for name in ("index.html", "zelvo.wasm")
                             if (site / name).exists()},
              "single_file_gzip_bytes": sizes.BY_NAME["zelvo.html"].measure(single) if single.exists() else None,
              "compiler": compiler_of(web_build), "runs": runs}
    node = shutil.which("node") or shutil.which("nodejs")
    if not node or not (HERE.parent / "node_modules" / "playwright-core").exists():
        result["timing_missing"] = "node or playwright-core (npm ci)"
        return result
    out = subprocess.run([node, str(HERE / "web_load.mjs"), str(site), str(runs)], capture_output=True, text=True,
                         timeout=1800)
    try:
        result.update(json.loads(out.stdout.strip().splitlines()[-1]))
    except (IndexError, json.JSONDecodeError):
        result["timing_error"] = out.stderr.strip()[-300:]
    result["lighthouse"] = node_figures(node, "web_lighthouse.mjs", [site, str(LIGHTHOUSE_RUNS)], "lighthouse")
    for form in ("mobile", "desktop"):
        scores = result["lighthouse"].get(form, {})
        scores["median"] = {c: statistics.median(v) for c, v in scores.items() if isinstance(v, list) and v
                            and isinstance(v[0], (int, float))}
    if single.exists():
        result["list"] = node_figures(node, "web_list.mjs", [single, str(LIST_ROWS), str(LIST_RUNS)], "web_list")
        # While a long list is coded, a wide one, and one of 200 MB saved
        # against the command line's own output.
        if zelvo_code and work:
            result["list_work"] = node_figures(node, "web_list_work.mjs", [single, zelvo_code, work], "web_list_work")
    return result


# Lighthouse takes some ten seconds a run; its scores vary by a point or two.
LIGHTHOUSE_RUNS = 3
# A long channel list, timed in the page at the machine's speed and slowed.
LIST_ROWS = 10_000
LIST_RUNS = 7


def node_figures(node, script, args, needs):
    """The JSON line a bench script of the page prints, or why there is none."""
    # Lighthouse is the bench's own package, in bench/node_modules.
    if needs == "lighthouse" and not (HERE / "node_modules" / "lighthouse").exists():
        return {"error": "lighthouse (npm ci --prefix bench)"}
    out = subprocess.run([node, str(HERE / script), *map(str, args)], capture_output=True, text=True, timeout=1800)
    try:
        return json.loads(out.stdout.strip().splitlines()[-1])
    except (IndexError, json.JSONDecodeError):
        return {"error": out.stderr.strip()[-300:] or f"{script} printed nothing"}


# ---------------------------------------------------------------- the machine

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
    return {"cpu": cpu or platform.processor(), "cores": os.cpu_count(), "linux": platform.release(), "qt": qt}


if __name__ == "__main__":
    # Run inside scripts/wine-env.sh: OUT PROBE RUNS SETTLE_MS NAME=PATH...
    sys.exit(wine_series(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5:]))
