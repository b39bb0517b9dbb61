#!/usr/bin/python3
"""Plays the installed game with the keys alone under a real screen reader, Orca, and checks
what a blind player hears at each step: what Orca's debug log says it spoke (its speech
itself goes to no synthesizer). Prints every utterance it checks.

    orca_play.py <installed program folder> <scratch folder> <orca command>...

Runs inside the private buses of tests/atspi_buses.sh, as tests/e2e/atspi.sh --orca starts
it; the keys go to the private X server of scripts/lib/session.sh through xdotool. Each
phase loads a city saved in June and types only a few keys, so that no report can open in
its middle, however slowly a loaded machine answers: the next one comes seven month steps,
21 s, later.
"""

import os
import re
import signal
import subprocess
import sys
import time

import atspi_play as a11y
from atspi_play import ANSWER_S, START_S, fail, step

# A line of what Orca spoke: the text in quotes, then the voice, if any, in braces or brackets.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{.*\}|\[.*\])?$")


class Orca:
    """Orca, started with its debug log in the scratch folder, and what it has said."""

    def __init__(self, command, scratch):
        self.log = os.path.join(scratch, "orca-debug.out")
        prefs = os.path.join(scratch, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        output = open(os.path.join(scratch, "orca.log"), "wb")
        self.process = subprocess.Popen(command + ["-u", prefs, f"--debug-file={self.log}"],
                                        stdout=output, stderr=output)
        self.heard = 0  # utterances already matched by a step

    def said(self):
        """Every utterance so far, without the voice Orca names after it."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                lines = log.read().splitlines()
        except FileNotFoundError:
            return []
        return [match.group(1).strip() for match in map(SPOKEN.search, lines) if match]

    def hear(self, pattern, seconds=ANSWER_S):
        """Waits for an utterance after the last one heard that matches the pattern whole;
        gives it, and later steps hear only what came after it."""
        end = time.monotonic() + seconds
        while True:
            said = self.said()
            for index in range(self.heard, len(said)):
                if re.fullmatch(pattern, said[index]):
                    self.heard = index + 1
                    print(f"orca said: {said[index]}")
                    return said[index]
            if time.monotonic() >= end or self.process.poll() is not None:
                fail(f"Orca saying {pattern!r} within {seconds} s", said[self.heard:] or "nothing")
            time.sleep(0.05)

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def key(name):
    """Types the key. A step waits for what Orca says of one key before typing the next, as
    a player listens."""
    subprocess.run(["xdotool", "key", name], check=True)


def said_as(text):
    """The text as Orca says it: a sentence that ends in a full stop of Orca's own if not
    its own."""
    return re.escape(text.rstrip(".")) + r"\.?"


def cell(column, row, tile):
    return said_as(f"Column {column}, row {row}: {tile}")


def button(name):
    """What Orca says of a button it comes to: Orca 43 calls the role "push button", Orca 48
    "button"."""
    return re.escape(name) + r" (push )?button\."


def notified(text):
    """What Orca says of a text the game announced: a notification on Qt 6.4, the text alone
    where Qt has announcements."""
    return r"(notification )?" + said_as(text)


@step("Orca ready")
def orca_ready(orca):
    orca.hear(re.escape("Screen reader on."), START_S)


@step("the title window")
def title_window(orca):
    orca.hear(button("Start Game >>"), START_S)


@step("Return on the title: the cell")
def enter_the_map(orca):
    key("Return")
    orca.hear(cell(1, 1, "Unused Land"))


def load(orca, save_file, year, money, population=0, stations=0, month=6):
    months = {5: "May", 6: "June", 12: "December"}
    a11y.write_save(save_file, month, months[month], year, population, money, 0, stations)
    key("ctrl+o")
    orca.hear(notified("The saved game was loaded."))


def talk(orca, exchanges):
    """Types each key and waits for what Orca must say of it."""
    for name, said in exchanges:
        key(name)
        orca.hear(said)


@step("every move of the cursor")
def moves(orca, save_file):
    load(orca, save_file, 2005, 1600)
    talk(orca, [(name, cell(column, row, "Unused Land"))
                for name, column, row in [("Right", 2, 1), ("Right", 3, 1), ("Down", 3, 2),
                                          ("End", 40, 2), ("Home", 1, 2), ("Next", 1, 34),
                                          ("Prior", 1, 1)]])


@step("a palette key, and a purchase")
def build(orca, save_file):
    load(orca, save_file, 2005, 1600)
    talk(orca, [("1", notified("Park, $50.")), ("space", cell(1, 1, "Park")),
                ("a", notified("Police DP, $1,500.")), ("Right", cell(2, 1, "Unused Land")),
                ("space", cell(2, 1, "Police DP"))])


@step("a purchase without the funds")
def refused(orca, save_file):
    load(orca, save_file, 2005, 100)
    talk(orca, [("c", notified("Corporate, $1,500.")), ("Right", cell(3, 1, "Unused Land")),
                ("space", notified("You do not have enough funding!"))])


@step("Save Game")
def save(orca):
    key("ctrl+s")
    orca.hear(notified("The game was saved."))


@step("the service-demand warning")
def warning(orca, save_file):
    load(orca, save_file, 2007, 20000)
    key("Down")
    orca.hear(notified("The Citizens demand more Police + Fire DP's!"))


@step("Tab to the commands and back to the map")
def tab_back(orca):
    key("Tab")
    orca.hear(button("Load Game"))
    key("shift+Tab")
    orca.hear(cell(3, 2, "Unused Land"))


def closed_by_escape(game, orca, title, where):
    """Presses Escape until the report has left the tree, and then waits for Orca to speak
    the cell the map's cursor is in. A report lets keys go by for its first second, so the
    first Escape may do nothing; one more after the report closed would reach the map, where
    Escape does nothing but a screen reader then takes the focus in silence: so each press
    waits a while for the report to go before the next."""
    end = time.monotonic() + ANSWER_S
    while True:
        key("Escape")
        if a11y.wait_for(5, lambda: not game.window(title, "dialog")):
            break
        if time.monotonic() >= end:
            fail(f"\"{title}\" closed by Escape within {ANSWER_S} s", game.described_frames())
    orca.hear(where)


@step("the headlines as they open, and closed")
def headlines(game, orca, save_file):
    load(orca, save_file, 2010, 123, population=50, stations=3, month=5)
    opening = re.escape("Tessara - The Headlines. Citizen Poll. Is the Mayor doing a good job? ")
    poll = r"Yes, (\d+) percent\. No, (\d+) percent\. "
    lines = said_as("Headlines. City must grow faster. Citizens are 50/50 with Mayor. Police and "
                    "Fire DP's doing a good job.")
    heard = orca.hear(r"(notification )?" + opening + poll + lines, ANSWER_S + 10)
    yes, no = map(int, re.findall(r"(\d+) percent", heard))
    if yes + no != 100:
        fail("the two shares making 100 percent", heard)
    # Space builds on the map: it never closes a report.
    key("space")
    closed_by_escape(game, orca, a11y.HEADLINES, cell(3, 2, "Unused Land"))


@step("the year end as it opens, and closed")
def year_end(game, orca, save_file):
    load(orca, save_file, 2010, 123, population=161, stations=3, month=12)
    orca.hear(notified("Tessara - End of Year. Population 161. Tax income 966. Station funding "
                       "48. Last year's net income 0. Net income 918."), ANSWER_S + 10)
    closed_by_escape(game, orca, a11y.YEAR_END, cell(3, 2, "Unused Land"))


@step("two reports open: closing one gives the keyboard to the other")
def two_reports(game, orca, save_file):
    """The headlines of June are left open until the year end opens over them, seven month
    steps later; closing the year end gives the keyboard back to the headlines, and closing
    those to the map."""
    load(orca, save_file, 2010, 123, population=50, stations=3, month=5)
    orca.hear(r"(notification )?" + re.escape("Tessara - The Headlines. ") + ".*", ANSWER_S + 10)
    orca.hear(r"(notification )?" + re.escape("Tessara - End of Year. ") + ".*", ANSWER_S + 30)
    closed_by_escape(game, orca, a11y.YEAR_END, button("Continue Game"))
    closed_by_escape(game, orca, a11y.HEADLINES, cell(3, 2, "Unused Land"))


@step("Exit Game")
def exit_game(game):
    key("ctrl+q")
    game.ends_well()


def main():
    prefix, scratch, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    save_file = os.path.join(prefix, "SaveData", "save.dat")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    desktop, _listener = a11y.join_the_buses()
    orca = Orca(command, scratch)
    game = None
    try:
        orca_ready(orca)
        game = a11y.Game(prefix, scratch, desktop)
        title_window(orca)
        enter_the_map(orca)
        moves(orca, save_file)
        build(orca, save_file)
        refused(orca, save_file)
        save(orca)
        warning(orca, save_file)
        tab_back(orca)
        headlines(game, orca, save_file)
        year_end(game, orca, save_file)
        two_reports(game, orca, save_file)
        exit_game(game)
        print("orca: all checks passed")
    finally:
        if game:
            game.end()
        orca.end()
        # All of it, the key names Orca echoes too, for whoever reads the run.
        print("orca spoke, in all:")
        for utterance in orca.said():
            print(f"    {utterance}")


if __name__ == "__main__":
    main()
