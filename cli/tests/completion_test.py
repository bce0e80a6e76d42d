"""zelvo-code's bash completion as a user meets it: an interactive bash on
a terminal, a partial word typed and Tab pressed, and the line bash shows
read back.
    completion_test.py COMPLETION_FILE   loads that file itself
    completion_test.py --installed       loads bash-completion, which finds
                                         the installed file by itself (in
                                         /usr/share or XDG_DATA_DIRS)"""

import os
import pty
import re
import select
import signal
import sys
import tempfile
import time

TIMEOUT = 10
MARK = "READY>"


def start_bash(setup):
    pid, fd = pty.fork()
    if pid == 0:
        env = {"PATH": os.environ["PATH"], "HOME": os.environ.get("HOME", "/"), "TERM": "dumb",
               "INPUTRC": "/dev/null", "LC_ALL": "C.UTF-8"}
        if "XDG_DATA_DIRS" in os.environ:
            env["XDG_DATA_DIRS"] = os.environ["XDG_DATA_DIRS"]
        os.execvpe("bash", ["bash", "--norc", "--noprofile", "-i"], env)
    # The prompt written in two pieces, so that the echo of this line is
    # not taken for it.
    send(fd, f"PS1='{MARK[:3]}''{MARK[3:]}'; bind 'set show-all-if-ambiguous on'; bind 'set bell-style none'; {setup}\n")
    read_until(fd, MARK)
    return pid, fd


def send(fd, text):
    os.write(fd, text.encode())


def read_until(fd, wanted, timeout=TIMEOUT):
    seen = b""
    deadline = time.monotonic() + timeout
    while wanted.encode() not in seen:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise TimeoutError(f"no {wanted!r} in {seen.decode(errors='replace')!r}")
        seen += os.read(fd, 4096)
    return seen.decode(errors="replace")


def main():
    installed = sys.argv[1] == "--installed"
    setup = ("source /usr/share/bash-completion/bash_completion" if installed else f"source '{sys.argv[1]}'")
    with tempfile.TemporaryDirectory() as folder:
        return run(setup, folder)


def run(setup, folder):
    for name in ("channels list.csv", "notes.txt"):
        open(os.path.join(folder, name), "w").close()
    os.mkdir(os.path.join(folder, "lists"))
    setup += f"; cd '{folder}'"
    # What is typed after "zelvo-code ", then Tab, then an X at the end of
    # the line; and the words that line then holds after the command's name.
    # A word completed whole ends in a blank, so the X stands alone; a
    # folder ends in a slash; where nothing is offered, the X joins the word.
    cases = [
        ("de", ["decode", "X"]),
        ("cs", ["csv", "X"]),
        ("t", ["table", "X"]),
        ("--v", ["--version", "X"]),
        ("--h", ["--help", "X"]),
        ("csv chan", ["csv", "channels list.csv", "X"]),
        ("csv no", ["csv", "notes.txt", "X"]),
        ("csv li", ["csv", "lists/X"]),
        ("decode FF", ["decode", "FFX"]),
        ("430000 43", ["430000", "43X"]),
        ("table ", ["table", "X"]),
    ]
    failures = 0
    pid, fd = start_bash(setup)
    try:
        for typed, words in cases:
            # The line is not run but handed to printf, which prints its
            # words one by one in brackets, as bash split and unquoted them.
            send(fd, f"zelvo-code {typed}\t\x05X\x01printf '<%s>' \n")
            try:
                # Readline may draw the prompt again while the line is
                # edited; the one after printf's last bracket ends the run.
                printed = re.findall(r"(?:<[^<>]*>)+", read_until(fd, ">" + MARK))
                got = re.findall(r"<([^<>]*)>", printed[-1])[1:] if printed else []
            except TimeoutError as e:
                got = [str(e)]
            ok = got == words
            print(("ok: " if ok else "FAIL: ") + f"zelvo-code {typed!r} and Tab: {' | '.join(got)}")
            failures += not ok
        # The commands listed, at the first word, and nothing offered for
        # the frequencies of a pair.
        send(fd, "zelvo-code \t\t")
        try:
            listed = read_until(fd, "table")
        except TimeoutError as e:
            listed = str(e)
        ok = all(c in listed for c in ("decode", "csv", "table"))
        print(("ok: " if ok else "FAIL: ") + "Tab twice lists decode, csv and table")
        failures += not ok
        send(fd, "\x15echo done\n")
        read_until(fd, MARK)
    finally:
        # Whatever is on the line goes first; a bash that stays is ended.
        send(fd, "\x15exit\n")
        deadline = time.monotonic() + TIMEOUT
        while os.waitpid(pid, os.WNOHANG) == (0, 0):
            if time.monotonic() > deadline:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
                break
            time.sleep(0.05)
    print("completion: " + ("ok" if not failures else f"{failures} failed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
