"""Every target the bench judges a figure by, one row each: the figure's
words in the table, the limit and which way it goes. The table's row, its
verdict and the conclusions that speak of it all read the target here, so a
target is changed, or a figure with its target added, in this table alone.

A row whose figure is one number of a run's figures also says where to find
it (`value`, a function of the figures); bench/report.py then writes its
table row itself, after the rows of its section. The other rows are written
by the part of bench/report.py that works their numbers out.
"""
import sys
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Optional

# The shipped files' size promises, the release test's own.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "packaging"))
import sizes  # noqa: E402

KIB = 1024


@dataclass(frozen=True)
class Target:
    key: str
    figure: str  # the table's words; {name} fields filled in by the row's part
    limit: Optional[float]  # None: met when the figure holds (a yes or no)
    unit: str = "x"
    at_least: bool = False
    words: str = ""  # the target as written, when not "<= limit unit"
    section: str = ""  # the part of the run its number comes from
    value: Optional[Callable] = None  # figures -> the number, for rows written from here
    digits: int = 2  # of the number, for rows written from here

    def text(self):
        if self.words:
            return self.words
        return f"{'>=' if self.at_least else '<='} {self.limit:g} {self.unit}".rstrip()

    def met(self, value):
        if self.limit is None:
            return bool(value)
        return value >= self.limit if self.at_least else value <= self.limit

    def verdict(self, value):
        if value is None:
            return ""
        return "met" if self.met(value) else "**missed**"

    def said(self, value):
        """'target 1.05 x: met', for a conclusion."""
        return f"target {self.text().removeprefix('<= ').removeprefix('>= ')}: " + (
            "met" if self.met(value) else "missed")


def _dig(*keys):
    """The number at keys inside a run's figures, or None."""
    def get(figures):
        node = figures
        for k in keys:
            if not isinstance(node, dict) or k not in node:
                return None
            node = node[k]
        return node if isinstance(node, (int, float)) else None
    return get


TARGETS = [
    # Linux window, under Xvfb.
    Target("startup_qt_direct", "Start-up to painted window, `zelvo` / the same window written directly in Qt",
           1.02, section="window"),
    Target("memory_qt_direct", "Peak RSS after first paint, `zelvo` / the same window written directly in Qt",
           1.02, section="window"),
    Target("instructions_qt_direct", "Instructions to first paint, `zelvo` / the same window written directly in Qt",
           1.02, section="window"),
    # The one-label floors: references, which no change to zelvo's own code
    # can reach (the boxes and the button alone cost more than their gap).
    Target("startup_qt_label", "Start-up to painted window, `zelvo` / Qt floor with a Chinese label", 1.05,
           section="window"),
    Target("memory_qt_label", "Peak RSS after first paint, `zelvo` / Qt floor with a Chinese label", 1.05,
           section="window"),
    Target("clicks_floor", "Peak RSS after {clicks} clicks, the window / Qt floor with a Chinese label", 1.1,
           section="window"),
    Target("clicks_paint", "Peak RSS after {clicks} clicks / after first paint (one process)", 1.02,
           words="flat (<= 1.02 x)", section="window"),
    Target("clicks_warm", "Peak RSS after {clicks} clicks / after the first {warm}", 1.02,
           words="flat (<= 1.02 x)", section="window"),
    # Windows programs.
    *[Target(key, f"`{name}` size, built by {{compiler}}", sizes.BY_NAME[name].limit / KIB, "KiB",
             words=f"<= {sizes.BY_NAME[name].words}", section="windows")
      for key, name in (("exe_size", "zelvo.exe"), ("cli_exe_size", "zelvo-code.exe"))],
    Target("exe_imports", "`{name}` imports", None, words="Windows' own DLLs", section="windows"),
    Target("startup_win32_direct",
           "Start-up under Wine, `zelvo.exe` / the same window written directly in Win32", 1.05, section="windows"),
    Target("memory_win32_direct",
           "Peak RSS under Wine, `zelvo.exe` / the same window written directly in Win32", 1.02, section="windows"),
    Target("startup_win32_label", "Start-up under Wine, `zelvo.exe` / Win32 floor with a Chinese label", 1.2,
           section="windows"),
    # The library.
    Target("code_tight",
           "Code of an accepted entry, `encode` (nothing allocated) / tight floor (table lookups from the step count)",
           1.5, section="library"),
    Target("code_accepted", "Code of an accepted entry, `encode` (nothing allocated) / integer floor", 1.5,
           section="library"),
    Target("code_refused", "Code of a refused entry, `encode` (nothing allocated) / integer floor", 1.5,
           section="library"),
    # The channel list.
    Target("csv_cat", "`zelvo-code csv`, {rows} rows / `cat` of the same file", 4, section="cli"),
    Target("csv_refused_cat",
           "`zelvo-code csv`, {rows} rows, a quarter refused (messages to a file) / `cat` of the same file", 10,
           section="cli"),
    Target("csv_python", "`zelvo-code csv` speed-up over the Python script", 100, at_least=True, section="cli"),
    Target("csv_rss", "`zelvo-code csv` peak RSS, {rows} rows / {small} rows", 1.1, words="flat (<= 1.1 x)",
           section="cli"),
    # A list coded before, a row of it with one 100 MiB cell.
    Target("csv_coded_code_rss", "`zelvo-code csv` peak RSS, a list coded before with a 100 MiB old rx_code cell",
           32, "MiB", section="coded", value=_dig("coded", "rss_mib", "code_cell"), digits=1),
    Target("csv_coded_between_rss",
           "`zelvo-code csv` peak RSS, a list coded before with a 100 MiB cell between the codes and the frequencies",
           32, "MiB", section="coded", value=_dig("coded", "rss_mib", "between_cell"), digits=1),
    # The web page: the single file, lists inside, and Lighthouse's scores
    # for the hosted site.
    Target("single_file_size", "Web page as one file (`zelvo.html`), gzipped, built by {compiler}",
           sizes.BY_NAME["zelvo.html"].limit / KIB, "KiB", words=f"<= {sizes.BY_NAME['zelvo.html'].words}",
           section="web"),
    # A long list from the file chosen to the first frame that shows its table.
    Target("list_table", "Web page, a {rows}-row channel list from chosen to shown", 150, "ms", section="web"),
    Target("list_table_throttled", "Web page, the same list with the CPU slowed 4 x", 600, "ms", section="web"),
    # The page while a long list is coded (in its worker): the longest task
    # of the main thread, from the file chosen to a second after its table.
    Target("list_longest_task", "Web page, longest main-thread task while a 1,000,000-row list is coded", 500, "ms",
           section="web", value=_dig("web", "list_work", "million", "longest_frame_gap_ms"), digits=0),
    Target("list_longest_task_throttled", "Web page, the same with the CPU slowed 4 x", 500, "ms",
           section="web", value=_dig("web", "list_work", "million", "throttled", "longest_frame_gap_ms"), digits=0),
    Target("list_first_rows", "Web page, the 1,000,000-row list from chosen to its first rows shown", 10000, "ms",
           section="web", value=_dig("web", "list_work", "million", "first_rows_ms"), digits=0),
    Target("list_wide", "Web page, 2,000 rows, one of them with 2,000 extra separators, from chosen to shown", 3000,
           "ms", section="web", value=_dig("web", "list_work", "wide", "ms"), digits=0),
    Target("list_deep", "Web page, a 10,000-row list scrolled straight to rows deep in it, to its rows drawn", 150,
           "ms", section="web", value=_dig("web", "list_work", "deep", "ms"), digits=0),
    Target("list_huge", "Web page, a 200 MB list coded and saved as the bytes `zelvo-code csv` writes", None, "",
           words="the same bytes", section="web", value=_dig("web", "list_work", "huge", "same"), digits=0),
    Target("list_huge_ms", "Web page, the 200 MB list from chosen to shown", 60000, "ms",
           section="web", value=_dig("web", "list_work", "huge", "ms"), digits=0),
    *[Target(f"lighthouse_{form}_{category.replace('-', '_')}", f"Lighthouse {words}, {form} (median of runs)",
             limit, "", at_least=True, words=f">= {limit:g}", section="web",
             value=_dig("web", "lighthouse", form, "median", category), digits=0)
      for form in ("mobile", "desktop")
      for category, words, limit in (("performance", "performance", 95), ("accessibility", "accessibility", 100),
                                     ("best-practices", "best practices", 100), ("seo", "SEO", 100))],
]

BY_KEY = {t.key: t for t in TARGETS}
assert len(BY_KEY) == len(TARGETS), "two targets with one key"


def target(key):
    return BY_KEY[key]
