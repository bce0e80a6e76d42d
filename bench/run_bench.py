#!/usr/bin/env python3
"""Runs every benchmark against its floor and writes the results.

Measuring (bench/measure.py) and rendering (bench/report.py) are apart: the
figures of a run are kept as JSON beside the Markdown, and --render turns a
kept run into Markdown again without measuring anything.

Every run writes its Markdown and figures into the build directory
(bench/RESULTS.md and bench/results.json there). The kept copies (--out,
--figures, and the table of any other Markdown file between the bench
markers, --readme) are written only when a figure of the table differs from
what the kept Markdown (--readme where given, else --out) shows, so that
they change, and are committed, only with a figure.

Usage: run_bench.py --build DIR [--windows-build DIR] [--web-build DIR] [--out FILE]
                    [--figures FILE] [--readme FILE] [--runs N] [--rounds N] [--rows N]
                    [--clicks N] [--only SECTIONS]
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
SECTIONS = ("window", "windows", "library", "cli", "coded", "web")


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
    figures = {"meta": {"started": f"{started:%Y-%m-%d %H:%M}", "machine": measure.machine(), "runs": args.runs,
                        "rounds": args.rounds}}
    steps = HERE / "exe_size_steps.json"
    if steps.exists():
        figures["exe_steps"] = json.loads(steps.read_text())
    if "window" in only:
        figures["window"] = measure.window_section(programs, args.rounds, args.clicks)
    if "windows" in only:
        figures["windows"] = measure.windows_section(windows_programs, programs, args.rounds, args.windows_build)
    if "library" in only:
        figures["library"] = measure.library_section(programs)
    if "cli" in only:
        figures["cli"] = measure.cli_section(programs, args.rows, args.runs, work)
    if "coded" in only:
        figures["coded"] = measure.coded_section(programs, work)
    if "web" in only:
        figures["web"] = measure.web_section(args.web_build, args.runs, programs.get("zelvo-code"), work)
    return figures


def figures_json(figures):
    """The figures as JSON, each series of numbers on one line, so that a
    kept run's changes read as a few lines, not one per number."""
    def compact(node, indent):
        pad = " " * indent
        if isinstance(node, dict):
            if not node:
                return "{}"
            items = [f'{pad} {json.dumps(k)}: {compact(v, indent + 1)}' for k, v in node.items()]
            return "{\n" + ",\n".join(items) + f"\n{pad}}}"
        if isinstance(node, list) and any(isinstance(v, (dict, list)) for v in node):
            items = [f"{pad} {compact(v, indent + 1)}" for v in node]
            return "[\n" + ",\n".join(items) + f"\n{pad}]"
        return json.dumps(node, ensure_ascii=False)
    return compact(figures, 0) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="native bench build directory")
    parser.add_argument("--windows-build", help="cross-compiled Windows bench build directory")
    parser.add_argument("--web-build", help="web build directory (with site/ and zelvo.html)")
    parser.add_argument("--render", metavar="FIGURES", help="render a kept run's figures; measure nothing")
    parser.add_argument("--out", help="Markdown file to write")
    parser.add_argument("--figures", help="JSON file to keep this run's figures in")
    parser.add_argument("--readme", help="Markdown file whose table between the bench markers is replaced")
    parser.add_argument("--runs", type=int, default=21, help="list runs and page loads per program")
    # Enough rounds for a 95 % interval of a start-up ratio narrow enough to
    # judge a target of 2 %.
    parser.add_argument("--rounds", type=int, default=100, help="window start-ups per program, taken in turn")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--clicks", type=int, default=10_000)
    parser.add_argument("--only", default=",".join(SECTIONS), help="comma-separated sections: " + ", ".join(SECTIONS))
    args = parser.parse_args()
    if args.render:
        figures = json.loads(Path(args.render).read_text())
    elif args.build:
        figures = measure_all(args)
    else:
        parser.error("--build or --render is required")

    text = report.render(figures)
    sys.stdout.write(text)
    if args.render:
        if args.out:
            Path(args.out).write_text(text)
        return 0
    here = Path(args.build) / "bench"
    (here / "RESULTS.md").write_text(text)
    (here / "results.json").write_text(figures_json(figures))
    readme = Path(args.readme) if args.readme else None
    kept = readme or (Path(args.out) if args.out else None)
    if kept and kept.exists() and not report.table_changed(kept.read_text(), figures):
        print(f"run_bench.py: no figure of {kept}'s table changed; kept results left as they are "
              f"(this run's are in {here})", file=sys.stderr)
        return 0
    if args.out:
        Path(args.out).write_text(text)
    if args.figures:
        Path(args.figures).write_text(figures_json(figures))
    if readme:
        readme.write_text(report.replace_table(readme.read_text(), figures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
