#!/usr/bin/python3
"""Starts the installed game with LANG set to German and reads from the screen what a
German player meets: the windows' titles from the X server, and the commands, labels and
buttons from the tree a screen reader reads (AT-SPI). A saved December opens the year-end
report, whose title and captions are the game's German ones.

    atspi_language.py <installed program folder> <scratch folder>

Runs inside the private buses of tests/atspi_buses.sh, as tests/e2e/atspi_play.py does.
"""

import os
import signal
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

# Roles told by their value, as the other screen-reader cases tell them: libatspi's names
# for them differ between releases (2.56 calls the push button "button").
from atspi_play import role as role_of

prefix, scratch = sys.argv[1], sys.argv[2]
save_file = os.path.join(prefix, "SaveData", "save.dat")
step = "start"
ANSWER_S = 20  # how long the game may take to answer on a busy machine
signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))


def fail(expected, seen):
    print(f"FAIL [{step}]\n    expected: {expected}\n    seen:     {seen}")
    sys.exit(1)


def wait_for(seconds, condition):
    """The condition's first true value within the seconds, or None."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        try:
            found = condition()
        except Exception:  # a tree that changes under the question: ask again
            found = None
        if found or time.monotonic() >= end:
            return found
        while context.pending():
            context.iteration(False)
        time.sleep(0.1)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def nodes(node):
    """The node and everything beneath it."""
    yield node
    for child in children(node):
        yield from nodes(child)


def named(root, role, name):
    return next((n for n in nodes(root) if role_of(n) == role and n.get_name() == name),
                None)


def windows():
    app = next((a for a in children(desktop) if a and a.get_process_id() == game.pid), None)
    return children(app) if app else []


def window(role, title):
    return next((w for w in windows() if role_of(w) == role and w.get_name() == title),
                None)


def x_titles():
    """The titles of the game's windows as the X server holds them."""
    found = subprocess.run(["xdotool", "search", "--pid", str(game.pid), "--name", "."],
                           capture_output=True, text=True).stdout.split()
    return [subprocess.run(["xdotool", "getwindowname", w], capture_output=True,
                           text=True).stdout.strip() for w in found]


# libatspi's introspection marks the one call that gives an action's name (not its
# translation) as deprecated, and offers no other.
warnings.filterwarnings("ignore", r"Atspi\.Action\.get_action_name is deprecated",
                        DeprecationWarning)


def press(node, what):
    has_actions = node and "Action" in node.get_interfaces()
    names = [node.get_action_name(i) for i in range(node.get_n_actions())] if has_actions else []
    if "Press" not in names:
        fail(f"{what} with a Press action", names)
    node.do_action(names.index("Press"))


def expect_shown(root, role, name):
    if not wait_for(ANSWER_S, lambda: named(root, role, name)):
        fail(f'{role} "{name}"', sorted({f'{role_of(n)} "{n.get_name()}"' for n in nodes(root)}))


Atspi.init()
desktop = Atspi.get_desktop(0)
step = "starting the game in German"
environment = {k: v for k, v in os.environ.items()
               if k not in ("AT_SPI_BUS_ADDRESS", "LANGUAGE", "LC_ALL", "LC_MESSAGES")}
environment.update(LANG="de_DE.UTF-8", QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
log = open(os.path.join(scratch, "atspi-game.log"), "wb")
game = subprocess.Popen([os.path.join(prefix, "tessara")], stdout=log, stderr=log, env=environment)
with open(os.path.join(scratch, "game.pid"), "w") as noted:
    noted.write(f"{game.pid}\n")

try:
    step = "the title window"
    title = wait_for(30, lambda: window("frame", "Tessara"))
    if not title:
        fail('a frame "Tessara" within 30 s', [w.get_name() for w in windows()])
    expect_shown(title, "push button", "Spiel starten >>")
    expect_shown(title, "image", "Eine Stadtstraße mit hohen Gebäuden")

    step = "the main window"
    press(named(title, "push button", "Spiel starten >>"), '"Spiel starten >>"')
    main = wait_for(ANSWER_S, lambda: len(windows()) == 1 and named(windows()[0], "label", "Kasse $20000")
                    and windows()[0])
    if not main:
        fail('the main window alone, with "Kasse $20000"', [w.get_name() for w in windows()])
    for role, name in [("push button", "Laden"), ("push button", "Speichern"),
                       ("push button", "Beenden"), ("label", "Einwohner 0"),
                       ("table cell", "Spalte 1, Zeile 1: Brachland"), ("panel", "Bauauswahl"),
                       ("radio button", "Park, $50"), ("radio button", "Wohnhaus, $1,000")]:
        expect_shown(main, role, name)
    if not wait_for(ANSWER_S, lambda: any(role_of(n) == "label" and n.get_name().startswith("Datum ")
                                          and n.get_name().endswith(" 2005") for n in nodes(main))):
        fail('a label "Datum <Monat> 2005"', [n.get_name() for n in nodes(main)])

    step = "the year end of a loaded December, saved in English"
    lines = [" 0 "] * 1360 + [" 12 ", "December", " 2010 ", " 50 ", " 123 ", " 7 ", " 3 "]
    os.makedirs(os.path.dirname(save_file), exist_ok=True)
    with open(save_file, "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("ascii"))
    press(named(main, "push button", "Laden"), '"Laden"')
    report = wait_for(ANSWER_S, lambda: window("dialog", "Tessara - Jahresabschluss"))
    if not report:
        fail('a dialog "Tessara - Jahresabschluss"', [w.get_name() for w in windows()])
    if not wait_for(ANSWER_S, lambda: "Tessara - Jahresabschluss" in x_titles()):
        fail('an X window titled "Tessara - Jahresabschluss"', x_titles())
    for role, name in [("label", "Einwohner 50"), ("label", "VORJAHR:"),
                       ("label", "Nettoertrag 252"), ("push button", "Weiterspielen")]:
        expect_shown(report, role, name)
    press(named(report, "push button", "Weiterspielen"), '"Weiterspielen"')
    if not wait_for(ANSWER_S, lambda: not window("dialog", "Tessara - Jahresabschluss")):
        fail("the report closed", [w.get_name() for w in windows()])

    step = "Beenden"
    press(named(main, "push button", "Beenden"), '"Beenden"')
    try:
        code = game.wait(ANSWER_S)
    except subprocess.TimeoutExpired:
        fail(f"the game ended within {ANSWER_S} s", "still running")
    if code != 0:
        fail("exit code 0", code)
    print("atspi: the game read in German")
finally:
    if game.poll() is None:
        game.kill()
        game.wait()
