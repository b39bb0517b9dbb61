#!/usr/bin/python3
"""Plays the installed game through a screen reader's interface, AT-SPI, and checks what
the reader meets: the tree of each window with names, roles, states and actions, the
chosen palette slot, the cursor's cell, an alert for a refused purchase, and commands
pressed through their actions. Prints every window's tree as it checks it.

    atspi_play.py <installed program folder> <scratch folder>

Runs inside the private buses of tests/atspi_buses.sh, which tests/e2e/atspi.sh starts:
the accessibility bus at AT_SPI_BUS_ADDRESS, which this client joins through libatspi, and
a session bus that announces it, through which the game joins it. The saved game's layout
and how long to wait come from the shell libraries of scripts/lib/, where the other
end-to-end tests take them from.
"""

import functools
import os
import re
import signal
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib

LIBRARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib")


def shell(library, *words):
    """What a function of a shell library of scripts/lib/ prints, called with the words, its
    last line end taken off."""
    command = ["bash", "-c", 'source "$0" && "$@"', os.path.join(LIBRARY, library)]
    printed = subprocess.run(command + [str(word) for word in words], check=True,
                             capture_output=True, text=True).stdout
    return printed[:-1] if printed.endswith("\n") else printed


def shell_value(library, name):
    """The value of a shell library's variable."""
    return shell(library, "eval", f'printf %s "${name}"')


# How long the game may take to start, and to answer an action, a load or a key, on a busy
# machine; a wait for what it shows ends as soon as that is there.
START_S = int(shell_value("processes.sh", "start_s"))
ANSWER_S = int(shell_value("processes.sh", "answer_s"))


class Failure(Exception):
    def __init__(self, expected, seen):
        super().__init__(expected, seen)
        self.expected, self.seen = expected, seen


def fail(expected, seen):
    raise Failure(expected, seen)


def step(name):
    """A step of the play: a failure in it is told with the step's name and ends the run; a
    mistake in the check itself says in which step it was, then shows itself."""
    def named(check):
        @functools.wraps(check)
        def run(*args):
            try:
                return check(*args)
            except Failure as failure:
                print(f"FAIL [{name}]\n    expected: {failure.expected}\n    seen:     {failure.seen}")
                sys.exit(1)
            except Exception:
                print(f"FAIL [{name}] the check itself went wrong:")
                raise
        return run
    return named


def pump(seconds):
    """Lets the events that arrived in the next seconds reach the listeners."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(seconds, condition):
    """The condition's first true value within the seconds, or None. An object that goes
    away under the question (the tree changes) is asked about again; any other error in the
    condition is raised at once."""
    end = time.monotonic() + seconds
    while True:
        try:
            found = condition()
        except GLib.Error:
            found = None
        if found or time.monotonic() >= end:
            return found
        pump(0.1)


SHOWN_STATES = [
    (Atspi.StateType.CHECKED, "checked"),
    (Atspi.StateType.FOCUSED, "focused"),
    (Atspi.StateType.FOCUSABLE, "focusable"),
]


def states(node):
    held = node.get_state_set()
    return [word for state, word in SHOWN_STATES if held.contains(state)]


# libatspi's introspection marks the one call that gives an action's name (not its
# translation) as deprecated, and offers no other.
warnings.filterwarnings("ignore", r"Atspi\.Action\.get_action_name is deprecated",
                        DeprecationWarning)


def actions(node):
    if "Action" not in node.get_interfaces():
        return []
    return [node.get_action_name(i) for i in range(node.get_n_actions())]


# The roles the game's windows hold, by the names this script gives them. A role is told
# by its value: libatspi's names for it differ between releases (2.56 renamed the push
# button's value ATSPI_ROLE_BUTTON and calls it "button").
ROLE_NAMES = {int(value): name for name, value in [
    ("frame", Atspi.Role.FRAME), ("dialog", Atspi.Role.DIALOG),
    ("push button", Atspi.Role.PUSH_BUTTON), ("radio button", Atspi.Role.RADIO_BUTTON),
    ("label", Atspi.Role.LABEL), ("image", Atspi.Role.IMAGE),
    ("progress bar", Atspi.Role.PROGRESS_BAR), ("canvas", Atspi.Role.CANVAS),
    ("table cell", Atspi.Role.TABLE_CELL), ("alert", Atspi.Role.ALERT),
    ("panel", Atspi.Role.PANEL)]}


def role(node):
    value = node.get_role()
    return ROLE_NAMES.get(int(value)) or Atspi.role_get_name(value)


def describe(node):
    words = [role(node), f'"{node.get_name()}"']
    if node.get_description():
        words.append(f"({node.get_description()})")
    if states(node):
        words.append("[" + " ".join(states(node)) + "]")
    if "Press" in actions(node):
        words.append("press")
    return " ".join(words)


def children(node):
    """The node's children that are still there."""
    found = (node.get_child_at_index(i) for i in range(node.get_child_count()))
    return [child for child in found if child is not None]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def tree(node, depth=0):
    lines = ["  " * depth + describe(node)]
    for child in children(node):
        lines += tree(child, depth + 1)
    return lines


def print_tree(title, window):
    print(f"--- {title}")
    print("\n".join(tree(window)))


def find(root, role_name, name):
    for node in walk(root):
        if role(node) == role_name and (name is None or re.fullmatch(name, node.get_name())):
            return node
    return None


def press(node):
    names = actions(node)
    if "Press" not in names:
        fail(f'a Press action on {describe(node)}', names)
    node.do_action(names.index("Press"))


def expect_tree(window, expected):
    """Each line of the tree, without its indentation, matches the pattern in its place."""
    seen = [line.strip() for line in tree(window)]
    for index, pattern in enumerate(expected):
        if index >= len(seen) or not re.fullmatch(pattern, seen[index]):
            fail(f"line {index + 1}: {pattern}", seen[index] if index < len(seen) else "nothing")
    if len(seen) != len(expected):
        fail(f"{len(expected)} lines", f"{len(seen)}: {seen[len(expected):]}")


heard = []


def listen(event, *_):
    try:
        heard.append((event.type, role(event.source), event.source.get_name(),
                      event.detail1))
    except Exception:  # the source went away before we asked
        pass


def heard_event(kind, role_name, name):
    return any(e[0] == kind and e[1] == role_name and e[2] == name and e[3] == 1 for e in heard)


# ---- The saved game, written and read through scripts/lib/saved_game.sh -----------------

def write_save(save_file, month, month_name, year, population, money, last_year, stations):
    """A saved game of unused land and the values given."""
    shell("saved_game.sh", "write_save", save_file, "", month, month_name, year, population, money,
          last_year, stations)


def saved_value(save_file, field):
    return int(shell("saved_game.sh", "saved_value", save_file, field))


def saved_cell(save_file, column, row):
    """The line of the map cell as saved, with its spaces."""
    return shell("saved_game.sh", "line_of", save_file, shell("saved_game.sh", "cell_line", column, row))


# ---- The private buses and the game ------------------------------------------------------

def ask_session_bus(session, name, path, interface, method, reply):
    return session.call_sync(name, path, interface, method, None, GLib.VariantType(reply),
                             Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]


@step("the accessibility bus")
def join_the_buses():
    """Joins the private accessibility bus, once it is known to be the run's own, and
    listens to the events the checks wait for; gives the registry's desktop."""
    address = os.environ.get("AT_SPI_BUS_ADDRESS", "")
    runtime = os.environ["XDG_RUNTIME_DIR"]
    if not address.startswith(f"unix:path={runtime}/"):
        fail(f"a bus in the private runtime folder {runtime}", address)
    print(f"accessibility bus: {address}")
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    announced = ask_session_bus(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                "GetAddress", "(s)")
    if announced != address:
        fail(f"the session bus announcing {address}, where the game finds it", announced)
    # A session bus that could start a program could start the desktop's own accessibility bus.
    startable = ask_session_bus(session, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus", "ListActivatableNames", "(as)")
    if startable != ["org.freedesktop.DBus"]:
        fail("a session bus that starts no service", startable)
    Atspi.init()
    listener = Atspi.EventListener.new(listen)
    for kind in ["object:state-changed:showing", "object:state-changed:checked",
                 "object:state-changed:focused", "object:property-change:accessible-name"]:
        listener.register(kind)
    return Atspi.get_desktop(0), listener


class Game:
    """The game this run started, and its windows as the registry shows them."""

    def __init__(self, prefix, scratch, desktop):
        self.desktop = desktop
        log = open(os.path.join(scratch, "atspi-game.log"), "wb")
        # Without AT_SPI_BUS_ADDRESS: given it, Qt 6.4's bridge joins the bus but never turns on.
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        del environment["AT_SPI_BUS_ADDRESS"]
        self.process = subprocess.Popen([os.path.join(prefix, "tessara")], stdout=log, stderr=log,
                                        env=environment)
        # Where the session that this runs in finds the game to end it, should this script be gone.
        with open(os.path.join(scratch, "game.pid"), "w") as noted:
            noted.write(f"{self.process.pid}\n")

    def application(self):
        return next((node for node in children(self.desktop)
                     if node.get_process_id() == self.process.pid), None)

    def frames(self):
        app = self.application()
        return [w for w in children(app) if role(w) in ("frame", "dialog")] if app else []

    def described_frames(self):
        return [describe(w) for w in self.frames()]

    def window(self, title, role_name="frame"):
        return next((w for w in self.frames() if w.get_name() == title and role(w) == role_name),
                    None)

    def opened_report(self, title):
        """The report window of that title once it shows its "Continue Game"."""
        report = wait_for(ANSWER_S, lambda: self.window(title, "dialog"))
        if not report:
            fail(f"a dialog \"{title}\" within {ANSWER_S} s", self.described_frames())
        if not wait_for(ANSWER_S, lambda: find(report, "push button", "Continue Game")):
            fail(f"\"Continue Game\" on \"{title}\"", describe(report))
        return report

    def continue_report(self, report, title):
        """Presses the report's "Continue Game" through its action and waits for it to close."""
        press(find(report, "push button", "Continue Game"))
        if not wait_for(ANSWER_S, lambda: not self.window(title, "dialog")):
            fail(f"\"{title}\" closed by Continue Game", self.described_frames())

    def ends_well(self):
        """The game ends by itself, as a command to end it asked, with status 0."""
        try:
            code = self.process.wait(ANSWER_S)
        except subprocess.TimeoutExpired:
            fail(f"the game ended within {ANSWER_S} s", "still running")
        if code != 0:
            fail("exit code 0", code)

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


# ---- The play, a step each ---------------------------------------------------------------

HEADLINES = "Tessara - The Headlines"
YEAR_END = "Tessara - End of Year"
FUNDING = "You do not have enough funding!"


@step("the title window")
def title_window(game):
    title = wait_for(START_S, lambda: find(game.window("Tessara") or game.desktop, "push button",
                                           "Start Game >>") and game.window("Tessara"))
    if not title:
        fail(f"a frame \"Tessara\" with \"Start Game >>\" within {START_S} s", game.described_frames())
    print_tree("title window", title)
    expect_tree(title, [
        r'frame "Tessara"',
        r'image "A city street with tall buildings"',
        r'label "Tessara"',
        r'push button "Start Game >>" \[focused focusable\] press',
        r'progress bar "Starting the game"',
    ])
    return title


@step("Start Game >> pressed through its action")
def main_window(game, title):
    press(find(title, "push button", "Start Game >>"))

    def alone_with_funds():
        shown = game.frames()
        return shown[0] if len(shown) == 1 and find(shown[0], "label", r"Funds \$20000") else None

    main = wait_for(ANSWER_S, alone_with_funds)
    if not main:
        fail(f"the main window alone, its funds shown, within {ANSWER_S} s", game.described_frames())
    print_tree("main window", main)
    slots = [r'radio button "Park, \$50" press']
    slots += [rf'radio button "Road, \$50" \({shape}\) press' for shape in [
        "curve, top to right", "curve, top to left", "curve, bottom to left",
        "straight, top to bottom", "straight, left to right", "curve, bottom to right"]]
    slots += [rf'radio button "Residential, \$1,000" \({n} of 2\) press' for n in (1, 2)]
    for name, of in [("Corporate", "1 of 6"), ("Police DP", ""), ("Corporate", "2 of 6"),
                     ("Fire DP", ""), ("Corporate", "4 of 6"), ("Corporate", "3 of 6"),
                     ("Corporate", "5 of 6"), ("Corporate", "6 of 6")]:
        slots.append(rf'radio button "{name}, \$1,500"' + (rf" \({of}\)" if of else "") + " press")
    expect_tree(main, [
        r'frame "Tessara"',
        r'push button "Load Game" \[focusable\] press',
        r'push button "Save Game" \[focusable\] press',
        r'push button "Exit Game" \[focusable\] press',
        r'label "Date (January|February|March|April|May), 2005"',
        r'label "Population 0"',
        r'label "Funds \$20000"',
        r'label "Tile"',
        r'label "\$50"',
        r'label "\$1,000"',
        r'label "\$1,500"',
        r'canvas "Map" \[focusable\]',
        r'table cell "Column 1, row 1: Unused Land" \[focused focusable\] press',
        r'alert ""',
        r'panel "Palette"',
    ] + slots)
    return main


@step("the park chosen through its action")
def choose_the_park(main):
    park = find(main, "radio button", r"Park, \$50")
    press(park)
    if not wait_for(ANSWER_S, lambda: "checked" in states(park)):
        fail("\"Park, $50\" checked", describe(park))
    checked = [describe(n) for n in walk(main) if "checked" in states(n)]
    if checked != [describe(park)]:
        fail("only the park checked", checked)
    if not wait_for(ANSWER_S, lambda: heard_event("object:state-changed:checked", "radio button", "Park, $50")):
        fail("a checked event from the park", heard)


@step("a key moves the cursor")
def move_the_cursor(main):
    """Gives the cursor's cell, one to the right of the first."""
    subprocess.run(["xdotool", "key", "Right"], check=True)
    cell = find(main, "table cell", None)
    if not wait_for(ANSWER_S, lambda: heard_event("object:state-changed:focused", "table cell",
                                                  "Column 2, row 1: Unused Land")):
        fail("the cell \"Column 2, row 1: Unused Land\" focused", heard[-5:])
    return cell


@step("a purchase through the cell's action")
def buy_the_park(main, cell):
    press(cell)
    if not wait_for(ANSWER_S, lambda: cell.get_name() == "Column 2, row 1: Park"
                    and find(main, "label", r"Funds \$19950")):
        fail("\"Column 2, row 1: Park\" and \"Funds $19950\"", [cell.get_name()])


@step("a refused purchase")
def refused_purchase(main, cell):
    press(find(main, "radio button", r"Corporate, \$1,500"))
    for _ in range(14):  # thirteen towers leave $450, the fourteenth is refused
        press(cell)
    if not wait_for(ANSWER_S, lambda: heard_event("object:state-changed:showing", "alert", FUNDING)):
        fail(f"an alert \"{FUNDING}\" starting to show", heard[-8:])
    alert = find(main, "alert", None)
    if alert.get_name() != FUNDING or not alert.get_state_set().contains(Atspi.StateType.SHOWING):
        fail(f"the alert showing \"{FUNDING}\"", describe(alert))


@step("Save Game pressed through its action")
def save_the_city(main, save_file):
    if os.path.exists(save_file):
        os.remove(save_file)
    press(find(main, "push button", "Save Game"))
    if not wait_for(ANSWER_S, lambda: os.path.exists(save_file) and os.path.getsize(save_file) > 0):
        fail(f"{save_file} written within {ANSWER_S} s", "no file")
    if saved_cell(save_file, 1, 0) != " 12 ":
        fail("cell (1,0) saved as \" 12 \"", saved_cell(save_file, 1, 0))
    population = saved_value(save_file, "population")
    paid = 6 * population if saved_value(save_file, "year") == 2006 else 0
    expected = 20000 - 50 - 13 * 1500 + paid
    if saved_value(save_file, "funds") != expected:
        fail(f"funds {expected} saved", saved_value(save_file, "funds"))


def date(main):
    return find(main, "label", r"Date .*").get_name()


# The new city's own June, 15 s after the main window opened, brings headlines of its own,
# open until continued: once the city is past May and they are continued, no step can open
# them before the load, whose month is then the next step's.
@step("the new city past May")
def past_may(game, main):
    if not wait_for(ANSWER_S, lambda: date(main) != "Date May, 2005"):
        fail("the month after May", date(main))
    if not re.fullmatch(r"Date (January|February|March|April), 2005", date(main)):
        game.continue_report(game.opened_report(HEADLINES), HEADLINES)


def open_by_loading(game, main, save_file, month, month_name, title):
    """Loads a city of 50 in that month of 2010, whose month step opens the report of that
    title; prints the report's tree and gives it."""
    write_save(save_file, month, month_name, 2010, 50, 123, 7, 3)
    press(find(main, "push button", "Load Game"))
    report = game.opened_report(title)
    print_tree(title, report)
    return report


@step("the headlines of a loaded May")
def loaded_headlines(game, main, save_file):
    headlines = open_by_loading(game, main, save_file, 5, "May", HEADLINES)
    expect_tree(headlines, [
        r'dialog "Tessara - The Headlines"',
        r'label "Citizen Poll"',
        r'label "Is the Mayor doing a good job\?"',
        r'label "Yes"',
        r'progress bar "Yes, (\d+) percent"',
        r'label "No"',
        r'progress bar "No, (\d+) percent"',
        r'label "Headlines"',
        r'label "City must grow faster"',
        r'label "Citizens are 50/50 with Mayor"',
        r'label "Police and Fire DP\'s doing a good job"',
        r'push button "Continue Game" \[focused focusable\] press',
    ])
    yes = int(re.search(r"\d+", find(headlines, "progress bar", r"Yes.*").get_name()).group())
    no = int(re.search(r"\d+", find(headlines, "progress bar", r"No.*").get_name()).group())
    if not (33 <= yes <= 34 and yes + no == 100):
        fail("Yes 33 or 34 percent and No the rest", f"{yes} and {no}")
    game.continue_report(headlines, HEADLINES)


@step("the year end of a loaded December")
def loaded_year_end(game, main, save_file):
    year_end = open_by_loading(game, main, save_file, 12, "December", YEAR_END)
    expect_tree(year_end, [
        r'dialog "Tessara - End of Year"',
        r'label "Population:"',
        r'label "Population 50"',
        r'label "SUB TOTAL - Your income:"',
        r'label "Tax = \$6/per person"',
        r'label "Tax income 300"',
        r'label "Police \+ Fire Station Funding:"',
        r'label "\$16/per Station"',
        r'label "Station funding 48"',
        r'label "LAST YEAR:"',
        r'label "Last year\'s net income 7"',
        r'label "TOTAL INCOME:"',
        r'label "Net income 252"',
        r'push button "Continue Game" \[focused focusable\] press',
    ])
    game.continue_report(year_end, YEAR_END)


@step("the keyboard back on the map")
def map_focused_again(main):
    if not wait_for(ANSWER_S, lambda: "focused" in states(find(main, "table cell", None))):
        fail("the map's cursor cell focused again", describe(find(main, "table cell", None)))


@step("Exit Game pressed through its action")
def exit_game(game, main):
    press(find(main, "push button", "Exit Game"))
    game.ends_well()


def play(game, save_file):
    title = title_window(game)
    main = main_window(game, title)
    choose_the_park(main)
    cell = move_the_cursor(main)
    buy_the_park(main, cell)
    refused_purchase(main, cell)
    save_the_city(main, save_file)
    past_may(game, main)
    loaded_headlines(game, main, save_file)
    loaded_year_end(game, main, save_file)
    map_focused_again(main)
    exit_game(game, main)


def main():
    prefix, scratch = sys.argv[1], sys.argv[2]
    # A run that is stopped still ends the game it started (the finally below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    desktop, _listener = join_the_buses()
    game = Game(prefix, scratch, desktop)
    try:
        play(game, os.path.join(prefix, "SaveData", "save.dat"))
        print("atspi: all checks passed")
    finally:
        game.end()


if __name__ == "__main__":
    main()
