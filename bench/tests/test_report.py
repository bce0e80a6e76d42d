"""The rendering of bench figures: the verdicts and conclusions follow the
figures they are drawn from, a kept run renders as it did, and the README's
table is replaced between its markers only."""
import json
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

import report  # noqa: E402


def series(median_ms, hwm_kib, n=21):
    """A series whose median is median_ms, spread by a few ms either side."""
    spread = [median_ms + d for d in range(-(n // 2), n - n // 2)]
    return {"paint_ms": spread, "map_ms": [t - 2 for t in spread], "hwm_kib": [hwm_kib] * n, "failed": 0}


def window_figures(zelvo_ms, zelvo_kib, floor_ms=50.0, floor_kib=32 * 1024):
    return {"window": {"runs": 21, "warmups": 2, "settle_ms": 400, "clicks": None, "series": {
        "zelvo": series(zelvo_ms, zelvo_kib), "qt_label": series(floor_ms, floor_kib),
        "qt": series(30.0, 24 * 1024), "qt_latin": series(45.0, 28 * 1024), "xlib": series(3.0, 2.5 * 1024)}}}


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
        page = report.render(self.figures(0.08))
        cat_row = row(page, "`zelvo-code csv`, 1,000,000 rows / `cat`")
        self.assertIn("8.0 x", cat_row)
        self.assertIn("300 MB/s", cat_row)  # 24 MB in 0.08 s
        self.assertTrue(cat_row.rstrip(" |").endswith("met"))
        py_row = row(page, "`zelvo-code csv` speed-up")
        self.assertIn("125.0 x", py_row)
        self.assertTrue(py_row.rstrip(" |").endswith("met"))
        page = report.render(self.figures(0.2))
        self.assertTrue(row(page, "`zelvo-code csv`, 1,000,000").rstrip(" |").endswith("**missed**"))
        self.assertTrue(row(page, "`zelvo-code csv` speed-up").rstrip(" |").endswith("**missed**"))

    def test_different_lists_are_said(self):
        figures = self.figures(0.08)
        figures["cli"]["same_output"] = False
        self.assertIn("wrote **different** lists", report.render(figures))


class KeptRuns(unittest.TestCase):
    def test_a_kept_run_renders_as_it_did(self):
        figures = window_figures(55.0, 33 * 1024)
        self.assertEqual(report.render(json.loads(json.dumps(figures))), report.render(figures))

    def test_sections_not_measured_are_left_out(self):
        page = report.render({"cli": ChannelList().figures(0.08)["cli"]})
        self.assertNotIn("zelvo.exe", page)
        self.assertNotIn("Start-up", page)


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
