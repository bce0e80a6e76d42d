"""The rendering of bench figures: the verdicts and conclusions follow the
figures they are drawn from, a kept run renders as it did, and the README's
table is replaced between its markers only."""
import json
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

import report  # noqa: E402
import run_bench  # noqa: E402
import targets  # noqa: E402


def series(median_ms, hwm_kib, n=21):
    """A series whose median is median_ms, spread by a few ms either side."""
    spread = [median_ms + d for d in range(-(n // 2), n - n // 2)]
    return {"paint_ms": spread, "map_ms": [t - 2 for t in spread], "hwm_kib": [hwm_kib] * n, "failed": 0}


def window_figures(zelvo_ms, zelvo_kib, floor_ms=50.0, floor_kib=32 * 1024, n=21):
    return {"window": {"runs": n, "warmups": 2, "settle_ms": 400, "clicks": None, "series": {
        "zelvo": series(zelvo_ms, zelvo_kib, n), "qt_label": series(floor_ms, floor_kib, n),
        "qt": series(30.0, 24 * 1024, n), "qt_latin": series(45.0, 28 * 1024, n), "xlib": series(3.0, 2.5 * 1024, n)}}}


def row(page, start):
    return next(line for line in page.splitlines() if line.startswith("| " + start))


class WindowVerdicts(unittest.TestCase):
    def test_target_met_and_missed_follow_the_ratio(self):
        cases = [  # zelvo ms, zelvo KiB, expected start-up verdict, expected memory verdict
            (51.0, 32 * 1024, "met", "met"),
            (53.0, 34 * 1024, "**missed**", "**missed**"),
            (52.5, 33.6 * 1024, "met", "met"),  # exactly 1.05 x is within the target
        ]
        for ms, kib, start_mark, memory_mark in cases:
            with self.subTest(ms=ms, kib=kib):
                page = report.render(window_figures(ms, kib))
                start = row(page, "Start-up to painted window, `zelvo` / Qt floor with a Chinese label")
                memory = row(page, "Peak RSS after first paint")
                self.assertTrue(start.rstrip(" |").endswith(start_mark), start)
                self.assertTrue(memory.rstrip(" |").endswith(memory_mark), memory)

    def test_conclusion_states_the_ratio_and_the_miss_in_ms(self):
        page = report.render(window_figures(60.0, 33 * 1024))
        # 60 ms against 50 ms: 1.20 x, and 60 - 52.5 = 7.5 ms over the target.
        self.assertIn("stands at 1.20 x (target 1.05 x: missed by 7.5 ms)", page)
        page = report.render(window_figures(50.0, 33 * 1024))
        self.assertIn("stands at 1.00 x (target 1.05 x: met)", page)

    def test_the_form_texts_floor_splits_texts_from_controls(self):
        figures = window_figures(60.0, 33 * 1024)
        figures["window"]["series"]["qt_texts"] = series(56.0, 32.5 * 1024)
        page = report.render(figures)
        # 50 -> 56 -> 60 ms, 32 -> 32.5 -> 33 MiB.
        self.assertIn("the form's own texts in one label +6.0 ms more, and its controls +4.0 ms", page)
        self.assertIn("its texts in one label +0.5 MiB, its controls +0.5 MiB", page)
        self.assertIn("1.07 x", row(page, "Start-up to painted window, `zelvo` / one Qt label with the form's texts"))
        # Without that floor the sentences stand as before.
        self.assertNotIn("texts in one label", report.render(window_figures(60.0, 33 * 1024)))


class ChannelList(unittest.TestCase):
    def figures(self, zelvo_s, cat_s=0.01, python_s=10.0):
        return {"cli": {"rows": 1_000_000, "bytes": 24_000_000, "small_rows": 1000, "cat_s": [cat_s] * 41,
                        "python_s": [python_s] * 3, "zelvo_s": [zelvo_s] * 21, "statuses": [0],
                        "rss_kib": {"large": 3000, "small": 2900}, "same_output": True}}

    def test_ratios_speeds_and_verdicts(self):
        page = report.render(self.figures(0.03))
        cat_row = row(page, "`zelvo-code csv`, 1,000,000 rows / `cat`")
        self.assertIn("3.0 x", cat_row)
        self.assertIn("800 MB/s", cat_row)  # 24 MB in 0.03 s
        self.assertTrue(cat_row.rstrip(" |").endswith("met"))
        py_row = row(page, "`zelvo-code csv` speed-up")
        self.assertIn("333.3 x", py_row)
        self.assertTrue(py_row.rstrip(" |").endswith("met"))
        page = report.render(self.figures(0.2))
        self.assertTrue(row(page, "`zelvo-code csv`, 1,000,000").rstrip(" |").endswith("**missed**"))
        self.assertTrue(row(page, "`zelvo-code csv` speed-up").rstrip(" |").endswith("**missed**"))

    def test_rounds_against_cat_and_the_floor(self):
        figures = self.figures(0.03)
        rounds = lambda zelvo_s: {"zelvo_s": [zelvo_s] * 21, "cat_s": [0.01] * 21, "floor_s": [0.02] * 21,
                                  "out_bytes": 42_000_000, "err_bytes": 20_000_000, "bytes": 24_000_000}
        figures["cli"]["lists"] = {"clean": rounds(0.03), "refused": rounds(0.12)}
        page = report.render(figures)
        refused = row(page, "`zelvo-code csv`, 1,000,000 rows, a quarter refused (messages to a file) / `cat`")
        self.assertIn("12.00 x [12.00, 12.00]", refused)
        self.assertTrue(refused.rstrip(" |").endswith("**missed**"))
        self.assertIn("1.50 x [1.50, 1.50]", row(page, "`zelvo-code csv`, 1,000,000 rows / floor"))
        self.assertIn("6.00 x [6.00, 6.00]", row(page, "`zelvo-code csv`, 1,000,000 rows, a quarter refused / floor"))
        figures["cli"]["lists"]["refused"] = rounds(0.09)
        self.assertTrue(row(report.render(figures), "`zelvo-code csv`, 1,000,000 rows, a quarter refused (")
                        .rstrip(" |").endswith("met"))

    def test_different_lists_are_said(self):
        figures = self.figures(0.08)
        figures["cli"]["same_output"] = False
        self.assertIn("wrote **different** lists", report.render(figures))


class CodedBefore(unittest.TestCase):
    def figures(self, code_cell, between_cell):
        return {"coded": {"cell_mib": 100, "rows": 1000, "clean_rss_mib": 3.0,
                          "rss_mib": {"code_cell": code_cell, "between_cell": between_cell}}}

    def test_each_list_is_judged_against_its_target(self):
        page = report.render(self.figures(11.0, 131.0))
        self.assertIn("| 11.0 MiB |  |  | <= 32 MiB | met |", row(page, "`zelvo-code csv` peak RSS, a list coded before "
                                                                "with a 100 MiB old rx_code cell"))
        self.assertIn("| 131.0 MiB |  |  | <= 32 MiB | **missed** |",
                      row(page, "`zelvo-code csv` peak RSS, a list coded before with a 100 MiB cell between"))
        self.assertIn("a clean list of as many rows: 3.0 MiB", page)

    def test_a_list_not_measured_has_no_verdict(self):
        page = report.render(self.figures(11.0, None))
        between = row(page, "`zelvo-code csv` peak RSS, a list coded before with a 100 MiB cell between")
        self.assertTrue(between.rstrip(" |").endswith("<= 32 MiB"), between)


class KeptRuns(unittest.TestCase):
    def test_a_kept_run_renders_as_it_did(self):
        figures = window_figures(55.0, 33 * 1024)
        self.assertEqual(report.render(json.loads(json.dumps(figures))), report.render(figures))

    def test_sections_not_measured_are_left_out(self):
        page = report.render({"cli": ChannelList().figures(0.08)["cli"]})
        self.assertNotIn("zelvo.exe", page)
        self.assertNotIn("Start-up", page)


class TargetsAsData(unittest.TestCase):
    def test_a_row_takes_its_words_limit_and_verdict_from_the_table(self):
        figures = ChannelList().figures(0.03)  # 3.0 x cat
        page = report.render(figures)
        self.assertIn("| <= 4 x | met |", row(page, "`zelvo-code csv`, 1,000,000 rows / `cat`"))
        old = targets.BY_KEY["csv_cat"]
        try:
            targets.BY_KEY["csv_cat"] = targets.Target("csv_cat", old.figure, 2, section="cli")
            self.assertIn("| <= 2 x | **missed** |", row(report.render(figures), "`zelvo-code csv`, 1,000,000 rows"))
        finally:
            targets.BY_KEY["csv_cat"] = old

    def test_a_figure_read_from_the_run_is_one_row(self):
        figures = ChannelList().figures(0.03)
        figures["cli"]["extra"] = {"score": 93}
        extra = targets.Target("extra", "A figure added later", 90, "", at_least=True, section="cli",
                               value=targets._dig("cli", "extra", "score"), digits=0)
        targets.TARGETS.append(extra)
        try:
            page = report.render(figures)
            self.assertIn("| A figure added later | 93 |  |  | >= 90 | met |", page)
            self.assertIn("met, 0 missed", page)
            figures["cli"]["extra"]["score"] = 80
            self.assertIn("| A figure added later | 80 |  |  | >= 90 | **missed** |", report.render(figures))
        finally:
            targets.TARGETS.remove(extra)

    def test_keys_are_unique_and_every_judged_row_has_one(self):
        self.assertEqual(len(targets.BY_KEY), len(targets.TARGETS))
        for t in targets.TARGETS:
            self.assertIn(t.section, run_bench.SECTIONS, t.key)


class DirectWindow(unittest.TestCase):
    def figures(self, zelvo_ms, direct_ms, zelvo_kib=33 * 1024, direct_kib=33 * 1024, n=101):
        figures = window_figures(zelvo_ms, zelvo_kib, n=n)
        figures["window"]["runs"] = n
        figures["window"]["series"]["qt_direct"] = series(direct_ms, direct_kib, n)
        return figures

    def test_the_ratio_of_rounds_with_its_interval(self):
        page = report.render(self.figures(102.0, 100.0))
        start = row(page, "Start-up to painted window, `zelvo` / the same window written directly in Qt")
        # Round by round, (102 + d) / (100 + d) for d from -50 to 50: the
        # median is d = 0.
        self.assertIn("1.020 x [", start)
        self.assertTrue(start.rstrip(" |").endswith("met"), start)
        self.assertIn("start-up 1.020 x", page)
        start = row(report.render(self.figures(110.0, 100.0)), "Start-up to painted window, `zelvo` / the same")
        self.assertTrue(start.rstrip(" |").endswith("**missed**"), start)
        memory = row(report.render(self.figures(100.0, 100.0, 34 * 1024, 33 * 1024)), "Peak RSS after first paint, "
                     "`zelvo` / the same window")
        self.assertIn("1.030 x [1.030, 1.030]", memory)
        self.assertTrue(memory.rstrip(" |").endswith("**missed**"), memory)

    def test_the_interval_says_whether_the_run_decides(self):
        figures = self.figures(100.0, 100.0)
        # Rounds that scatter either side of the target.
        figures["window"]["series"]["zelvo"]["paint_ms"] = [100.0 + (k % 9) for k in range(101)]
        self.assertIn("does not decide", report.render(figures))
        self.assertIn("the whole interval past it", report.render(self.figures(120.0, 100.0)))

    def test_a_floor_that_draws_other_pixels_is_said(self):
        figures = self.figures(102.0, 100.0)
        figures["window"]["series"]["zelvo"]["pixels"] = "d0911209025248e0"
        figures["window"]["series"]["qt_direct"]["pixels"] = "d0911209025248e0"
        self.assertIn("Both draw the same pixels.", report.render(figures))
        figures["window"]["series"]["qt_direct"]["pixels"] = "0000000000000001"
        self.assertIn("**draw different pixels**", report.render(figures))

    def test_failed_rounds_fall_back_to_the_medians(self):
        figures = self.figures(102.0, 100.0)
        del figures["window"]["series"]["qt_direct"]["paint_ms"][0]
        start = row(report.render(figures), "Start-up to painted window, `zelvo` / the same window written directly")
        self.assertRegex(start, r"1\.0[12]\d x \[")

    def test_instructions_to_first_paint(self):
        figures = self.figures(102.0, 100.0)
        figures["window"]["instructions"] = {"zelvo": 101_500_000, "qt_direct": 100_000_000}
        ins = row(report.render(figures), "Instructions to first paint")
        self.assertIn("1.015 x", ins)
        self.assertTrue(ins.rstrip(" |").endswith("met"), ins)


class WebList(unittest.TestCase):
    @staticmethod
    def figures(ms, throttled_ms):
        return {"web": {"gzip_bytes": {"index.html": 7_000, "zelvo.wasm": 20_000}, "first_code_ms": [78.0] * 5,
                        "blank_ms": [12.0] * 5, "list": {
                            "rows": 10_000, "list_bytes": 317_797, "failed": 0,
                            "ms": [ms - 4, ms - 1, ms, ms + 2, ms + 9],
                            "throttled_ms": [throttled_ms - 20, throttled_ms, throttled_ms + 30]}}}

    def test_each_time_is_judged_by_its_median(self):
        page = report.render(self.figures(149.0, 640.0))
        self.assertEqual(row(page, "Web page, a 10,000-row channel list from chosen to shown"),
                         "| Web page, a 10,000-row channel list from chosen to shown | 149.0 ms (IQR 148.0-151.0) "
                         "|  |  | <= 150 ms | met |")
        self.assertTrue(row(page, "Web page, the same list with the CPU slowed 4 x").endswith(
            "| 640.0 ms (IQR 620.0-670.0) |  |  | <= 600 ms | **missed** |"))
        self.assertIn("1 targets met, 1 missed.", page)
        page = report.render(self.figures(151.0, 600.0))
        self.assertIn("| <= 150 ms | **missed** |", row(page, "Web page, a 10,000-row"))
        self.assertIn("| <= 600 ms | met |", row(page, "Web page, the same list"))


class KeptResults(unittest.TestCase):
    def test_the_kept_figures_read_back_the_same(self):
        figures = DirectWindow().figures(102.0, 100.0)
        text = run_bench.figures_json(figures)
        self.assertEqual(json.loads(text), figures)
        self.assertLess(len(text.splitlines()), 60)  # a series is one line

    def test_only_a_changed_figure_changes_the_readme(self):
        figures = ChannelList().figures(0.08)
        readme = report.replace_table(f"{report.BEGIN_TABLE}\n{report.END_TABLE}\n", figures)
        self.assertFalse(report.table_changed(readme, figures))
        figures["meta"] = {"started": "another day"}
        self.assertFalse(report.table_changed(readme, figures))
        self.assertTrue(report.table_changed(readme, ChannelList().figures(0.09)))

    def test_only_a_changed_figure_changes_the_kept_results(self):
        # The kept RESULTS.md has no markers: its own table is what it shows.
        figures = ChannelList().figures(0.08)
        kept = report.render(figures)
        self.assertFalse(report.table_changed(kept, figures))
        figures["meta"] = {"started": "another day"}
        self.assertFalse(report.table_changed(kept, figures))
        self.assertTrue(report.table_changed(kept, ChannelList().figures(0.09)))
        self.assertTrue(report.table_changed("no table here\n", figures))


class ReadmeTable(unittest.TestCase):
    def test_only_the_text_between_the_markers_changes(self):
        text = f"before\n{report.BEGIN_TABLE}\nold table\n{report.END_TABLE}\nafter\n"
        out = report.replace_table(text, window_figures(50.0, 32 * 1024))
        self.assertTrue(out.startswith(f"before\n{report.BEGIN_TABLE}\n"))
        self.assertTrue(out.endswith(f"{report.END_TABLE}\nafter\n"))
        self.assertNotIn("old table", out)
        self.assertIn("| Start-up to painted window", out)

    def test_no_markers_is_an_error(self):
        with self.assertRaises(SystemExit):
            report.replace_table("no markers here\n", {})


if __name__ == "__main__":
    unittest.main()
