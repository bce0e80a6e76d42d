#!/usr/bin/env python3
"""The manuals' examples are the command line's own test cases.

    examples_check.py SOURCE_DIR [--write]

Each example in docs/manual.*.md is a fenced block after a line
<!-- case: NAME -->, NAME a folder of cli/tests/cases/. Its command line
(`$ zelvo-code ARGS`, optionally `< FILE`, `| head -N` or `; echo "exit $?"`)
must give that folder's arguments and input, and the block must show what
the case writes: an optional `$ cat FILE` first, then the command, its
standard output, `exit N` when asked for, and its standard error after a
line `(stderr)`. --write puts each case's output into its block instead.
Also every zelvo-code command of packaging/windows/说明.txt must be one the
Chinese manual gives.
"""
import re
import shlex
import sys
from pathlib import Path

MARK = re.compile(r"^<!-- case: (\S+) -->$")
FENCE = "```"


def lines_of(data):
    """Bytes as the lines a reader sees: CRLF shown as LF, one line end at
    the end dropped (the case runner compares the bytes themselves)."""
    text = data.decode("utf-8").replace("\r\n", "\n")
    return text[:-1].split("\n") if text.endswith("\n") else text.split("\n")


def read_case(folder):
    def read(name, otherwise=b""):
        path = folder / name
        return path.read_bytes() if path.exists() else otherwise
    args = read("args").decode("utf-8")
    return {
        "args": args[:-1].split("\n") if args else [],
        "stdin": read("stdin", None),
        "stdout": read("stdout"),
        "stderr": read("stderr"),
        "status": int(read("status", b"0").decode().strip()),
    }


def parse_command(line):
    """(args, stdin file, head count, status shown) of a `$ zelvo-code` line."""
    words = shlex.split(line[2:])
    stdin = head = None
    status = False
    if line.endswith('; echo "exit $?"'):
        words = shlex.split(line[2:line.rindex(";")])
        status = True
    if len(words) >= 3 and words[-3] == "|" and words[-2] == "head" and words[-1].startswith("-"):
        head = int(words[-1][1:])
        words = words[:-3]
    if len(words) >= 2 and words[-2] == "<":
        stdin = words[-1]
        words = words[:-2]
    if not words or words[0] != "zelvo-code":
        raise ValueError(f"not a zelvo-code command: {line}")
    return words[1:], stdin, head, status


def render(case, cat, command, fixtures):
    """The block a case gives for a command line as the manual writes it."""
    args, stdin, head, status = parse_command(command)
    body = []
    if cat:
        body += [f"$ cat {cat}"] + lines_of((fixtures / cat).read_bytes())
    body.append(command)
    out = lines_of(case["stdout"]) if case["stdout"] else []
    body += out[:head] if head is not None else out
    if status:
        body.append(f"exit {case['status']}")
    if case["stderr"]:
        body += ["(stderr)"] + lines_of(case["stderr"])
    return body


def check_input(name, case, cat, command, fixtures):
    """What is wrong with the command line and the file shown for this case."""
    args, stdin, _, _ = parse_command(command)
    faults = []
    if args != case["args"]:
        faults.append(f"{name}: the command gives {args}, the case {case['args']}")
    if stdin is not None:
        if case["stdin"] is None or (fixtures / stdin).read_bytes() != case["stdin"]:
            faults.append(f"{name}: {stdin} is not the case's standard input")
    if cat and cat != stdin and cat not in args:
        faults.append(f"{name}: {cat} is shown but not given to the command")
    return faults


def blocks(lines):
    """(case name, first line index, end index) of each marked block."""
    i = 0
    while i < len(lines):
        m = MARK.match(lines[i])
        if m:
            if i + 1 >= len(lines) or not lines[i + 1].startswith(FENCE):
                raise ValueError(f"line {i + 1}: a case mark with no block after it")
            end = lines.index(FENCE, i + 2)
            yield m.group(1), i + 2, end
            i = end
        i += 1


def check_manual(path, cases, fixtures, write):
    lines = path.read_text(encoding="utf-8").split("\n")
    faults, shown = [], 0
    for name, first, end in reversed(list(blocks(lines))):
        shown += 1
        if name not in cases:
            faults.append(f"{path.name}: no case folder {name}")
            continue
        block = lines[first:end]
        cat = block[0][len("$ cat "):] if block[0].startswith("$ cat ") else None
        command = next((b for b in block if b.startswith("$ zelvo-code")), None)
        if command is None:
            faults.append(f"{path.name}: {name}: no `$ zelvo-code` line")
            continue
        faults += [f"{path.name}: {f}" for f in check_input(name, cases[name], cat, command, fixtures)]
        made = render(cases[name], cat, command, fixtures)
        if write:
            lines[first:end] = made
        elif made != block:
            faults.append(f"{path.name}: {name}: the block is not what the case writes; it writes:\n"
                          + "\n".join(made))
    if write:
        path.write_text("\n".join(lines), encoding="utf-8")
    if shown == 0:
        faults.append(f"{path.name}: no examples marked")
    return faults


def windows_commands(text):
    """The commands of 说明.txt's lines that start with one, without what it says of them."""
    return {line.strip().split("  ")[0] for line in text.splitlines() if line.strip().startswith("zelvo-code ")}


def main(argv):
    if len(argv) not in (2, 3) or argv[2:] not in ([], ["--write"]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source = Path(argv[1])
    write = argv[2:] == ["--write"]
    fixtures = source / "lists/tests/fixtures"
    cases = {d.name: read_case(d) for d in (source / "cli/tests/cases").iterdir() if d.is_dir()}
    faults = []
    for manual in ("manual.en.md", "manual.zh.md"):
        faults += check_manual(source / "docs" / manual, cases, fixtures, write)
    zip_text = (source / "packaging/windows/说明.txt").read_text(encoding="utf-8")
    manual_zh = (source / "docs/manual.zh.md").read_text(encoding="utf-8")
    missing = sorted(c for c in windows_commands(zip_text) if c not in manual_zh)
    if not windows_commands(zip_text):
        faults.append("说明.txt: no zelvo-code command")
    faults += [f"说明.txt: {c} is not in docs/manual.zh.md" for c in missing]
    for f in faults:
        print("FAIL: " + f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
