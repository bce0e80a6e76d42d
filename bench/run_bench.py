#!/usr/bin/env python3
"""Runs every benchmark against its floor and writes the results.

Measuring (bench/measure.py) and rendering (bench/report.py) are apart: the
figures of a run are kept as JSON beside the Markdown, and --render turns a
kept run into Markdown again without measuring anything.

Usage: run_bench.py --build DIR [--windows-build DIR] [--web-build DIR] [--out FILE]
                    [--figures FILE] [--readme FILE] [--runs N] [--rows N] [--clicks N]
                    [--only SECTIONS]
       run_bench.py --render FIGURES.json [--out FILE]
"""
import argparse
import datetime
import json
import sys
from pathlib import Path

import measure
import report

HERE = Path(__file__).resolve().parent
SECTIONS = ("window", "windows", "library", "cli", "web")


def measure_all(args):
    only = set(args.only.split(","))
    unknown = only - set(SECTIONS)
    if unknown:
        raise SystemExit(f"run_bench.py: unknown sections {sorted(unknown)} (sections: {', '.join(SECTIONS)})")
    programs = measure.load_programs(args.build)
    windows_programs = measure.load_programs(args.windows_build) if args.windows_build else {}
    work = Path(args.build) / "bench" / "data"
    work.mkdir(parents=True, exist_ok=True)
    started = datetime.datetime.now(datetime.timezone.utc)
    figures = {"meta": {"started": f"{started:%Y-%m-%d %H:%M}", "machine": measure.machine(), "runs": args.runs}}
    steps = HERE / "exe_size_steps.json"
    if steps.exists():
        figures["exe_steps"] = json.loads(steps.read_text())
    if "window" in only:
        figures["window"] = measure.window_section(programs, args.runs, args.clicks)
    if "windows" in only:
        figures["windows"] = measure.windows_section(windows_programs, programs, args.runs)
    if "library" in only:
        figures["library"] = measure.library_section(programs)
    if "cli" in only:
        figures["cli"] = measure.cli_section(programs, args.rows, args.runs, work)
    if "web" in only:
        figures["web"] = measure.web_section(args.web_build, args.runs)
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="native bench build directory")
    parser.add_argument("--windows-build", help="cross-compiled Windows bench build directory")
    parser.add_argument("--web-build", help="web build directory (with site/ and zelvo.html)")
    parser.add_argument("--render", metavar="FIGURES", help="render a kept run's figures; measure nothing")
    parser.add_argument("--out", help="Markdown file to write")
    parser.add_argument("--figures", help="JSON file to keep this run's figures in")
    parser.add_argument("--readme", help="Markdown file whose table between the bench markers is replaced")
    parser.add_argument("--runs", type=int, default=21, help="start-ups (and list runs) per program")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--clicks", type=int, default=10_000)
    parser.add_argument("--only", default=",".join(SECTIONS), help="comma-separated sections: " + ", ".join(SECTIONS))
    args = parser.parse_args()
    if args.render:
        figures = json.loads(Path(args.render).read_text())
    elif args.build:
        figures = measure_all(args)
        if args.figures:
            Path(args.figures).write_text(json.dumps(figures, indent=1) + "\n")
    else:
        parser.error("--build or --render is required")

    text = report.render(figures)
    sys.stdout.write(text)
    if args.out:
        Path(args.out).write_text(text)
    if args.readme:
        readme = Path(args.readme)
        readme.write_text(report.replace_table(readme.read_text(), figures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
