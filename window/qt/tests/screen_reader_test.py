"""The window as a screen reader meets it: read over AT-SPI, the way Orca
reads it, with the desktop's accessibility switched on as Orca switches it.
    screen_reader_test.py ZELVO    (run on an X display, on a private D-Bus
                                    session: scripts/virtual-display.sh, dbus-run-session)
Keys are pressed with xdotool, as a user's keyboard presses them."""

import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

CAPTION = "Zelvo频率代码计算器"
BUTTON = "确定"
ENTRIES = ["接收频率（kHz）", "发射频率（kHz）"]
OUTPUTS = ["接收频率代码", "发射频率代码"]
# The window's children in the order a screen reader lists them, with their
# roles and names, and the text of each box when the window opens.
CHILDREN = [
    ("push button", BUTTON, None),
    ("text", ENTRIES[0], "430000"),
    ("text", ENTRIES[1], "430000"),
    ("text", OUTPUTS[0], "FF*5**0*"),
    ("text", OUTPUTS[1], "FF*6**0*"),
    ("label", "接收频率", None),
    ("label", "发射频率", None),
    ("label", "Zelvo 工作室", None),
    ("label", "kHz", None),
    ("label", "kHz", None),
    ("label", "中国 · 浙江杭州", None),
]
# Tab goes round the button and the four boxes; the labels are skipped.
TAB_ORDER = [BUTTON, *ENTRIES, *OUTPUTS, BUTTON]
TIMEOUT = 20

failures = []


def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok:
        failures.append(what)


def wait_for(what, probe, timeout=TIMEOUT):
    """probe()'s first true value, asked again until the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value or time.monotonic() > deadline:
            if not value:
                print(f"FAIL: timed out waiting for {what}")
                sys.exit(1)
            return value
        time.sleep(0.05)


def switch_accessibility_on(runtime_dir):
    # What a screen reader does when it starts: it tells the accessibility
    # bus, and toolkits that watch the bus start answering.
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    # The accessibility bus is started on demand and named after the X
    # display; in a runtime folder of this session's own it cannot meet the
    # bus of another session that used the same display number.
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment", GLib.Variant("(a{ss})", ({"XDG_RUNTIME_DIR": runtime_dir},)),
                  None, Gio.DBusCallFlags.NONE, 5000, None)
    for prop in ("IsEnabled", "ScreenReaderEnabled"):
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", prop, GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, 5000, None)


def running(program):
    # A program that has ended is not waited for on the bus.
    if program.poll() is not None:
        print(f"FAIL: the program ended with status {program.returncode}")
        sys.exit(1)
    return True


def application(pid):
    # The desktop's list of programs is read afresh: without a main loop
    # running, a cached list never hears of a program that registers later.
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clear_cache()
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def window_of(app):
    if app.childCount != 1:
        return None
    window = app.getChildAtIndex(0)
    return window if window is not None and window.childCount == len(CHILDREN) else None


def fresh(node):
    # Read what the program says now, not what an earlier question cached.
    node.clear_cache()
    return node


def box_text(node):
    text = fresh(node).queryText()
    return text.getText(0, text.characterCount)


def focused_name(window):
    names = [c.name for c in window if fresh(c).getState().contains(pyatspi.STATE_FOCUSED)]
    return names[0] if len(names) == 1 else None


def moved_from(window, before):
    now = focused_name(window)
    return now if now not in (None, before) else None


def output_codes(outputs):
    codes = [box_text(c) for c in outputs]
    return codes if not any("*" in c for c in codes) else None


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def main():
    with tempfile.TemporaryDirectory() as runtime_dir:
        os.environ["XDG_RUNTIME_DIR"] = runtime_dir
        switch_accessibility_on(runtime_dir)
        return read_window()


def read_window():
    program = subprocess.Popen([sys.argv[1]])
    try:
        app = wait_for("the program on the accessibility bus", lambda: running(program) and application(program.pid))
        window = wait_for("its window and controls", lambda: window_of(fresh(app)))

        check(window.getRoleName() == "frame", f"the window is a frame (it is a {window.getRoleName()})")
        check(window.name == CAPTION, f"the window is named {CAPTION!r} (it is {window.name!r})")
        heard = [(c.getRoleName(), c.name, box_text(c) if c.getRoleName() == "text" else None) for c in window]
        check(heard == CHILDREN, "its children, in order, with their roles, names and texts:\n  "
              + "\n  ".join(map(str, heard)))
        check(all(c.childCount == 0 for c in window), "no control has children of its own")

        # The keyboard is the window's once it has the X input focus.
        xid = wait_for("the window on the X display", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
            capture_output=True, text=True).stdout.split())[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", xid], check=True)
        wait_for("the window to be active", lambda: fresh(window).getState().contains(pyatspi.STATE_ACTIVE))
        check(focused_name(window) == BUTTON, f"the focus starts on {BUTTON}")
        for keys, order in (("Tab", TAB_ORDER), ("shift+Tab", TAB_ORDER[::-1])):
            for before, after in zip(order, order[1:]):
                key(keys)
                now = wait_for(f"the focus to leave {before}", lambda: moved_from(window, before), 5)
                check(now == after, f"{keys} from {before} goes to {after} (it went to {now})")

        # A press, heard as the screen reader hears the output boxes.
        key("Return")
        outputs = [c for c in window if c.name in OUTPUTS]
        codes = wait_for("the codes after Enter", lambda: output_codes(outputs))
        check(codes == ["FFC54301", "FF26CC00"], f"Enter writes FFC54301 and FF26CC00 (read: {codes})")
    finally:
        program.terminate()
        program.wait(10)
    print("screen reader: " + ("ok" if not failures else f"{len(failures)} failed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
