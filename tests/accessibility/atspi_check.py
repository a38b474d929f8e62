#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the game's accessible tree as a screen reader does, through AT-SPI: the board's name and
# description, the menu bar, the rules dialog, and what the board says after the computer's turn.
# Started by run-atspi-test inside a private D-Bus session and X server. Every wait is on a
# condition with a deadline, so a loaded machine makes the test slower, not wrong.
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

SKIP = 77
OPPONENTS = ("Korvel", "Marit", "Tamsa")


def wait_for(what, condition, seconds=30.0):
    deadline = time.monotonic() + seconds
    while True:
        while GLib.MainContext.default().iteration(False):
            pass
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def nodes(root, depth=0):
    if root is None or depth > 30:
        return
    yield root
    try:
        children = list(root)
    except Exception:  # an object that went away while being read
        return
    for child in children:
        yield from nodes(child, depth + 1)


def safe(get, default=""):
    try:
        return get()
    except Exception:
        return default


def find(root, test):
    for node in nodes(root):
        if safe(lambda: test(node), False):
            return node
    return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and safe(lambda: app.get_process_id(), -1) == pid:
            return app
    return None


def board_of(app):
    return find(app, lambda n: "Dice thrown" in n.description or n.name.startswith("your "))


def main():
    game = sys.argv[1]
    bus = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                          "/org/a11y/bus", "org.a11y.Bus.GetAddress"], capture_output=True, text=True)
    if bus.returncode != 0:
        print("SKIPPED: no AT-SPI bus can be started in this D-Bus session:", bus.stderr.strip())
        return SKIP
    config = tempfile.mkdtemp(prefix="klossa-atspi-")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_CONFIG_HOME=config, SDL_AUDIODRIVER="dummy", QT_ACCESSIBILITY="1",
               KLOSSA_MANUAL_IN_WINDOW="1")
    # With this seed the computer throws higher and plays first.
    process = subprocess.Popen([game, "--seed", sys.argv[2], "--new-game"], env=env)
    try:
        def started():
            if process.poll() is not None:
                raise AssertionError("the game ended at once, status %d" % process.returncode)
            return application(process.pid)
        app = wait_for("the game on the accessibility bus", started)
        board = wait_for("the board", lambda: board_of(app))
        description = wait_for("the board's description", lambda: board.description)
        print("board name:", board.name)
        print("board description:", description)
        assert board.name.startswith("your "), board.name
        assert any(description.startswith(o + " played ") or description.startswith(o + " could not move")
                   for o in OPPONENTS), "the computer's turn is not told: " + description
        assert "Dice thrown:" in description, description

        # Each change is sent once: two moves of the focus frame, and when the second one's event
        # is in, any second copy of the first would be in too (the bus keeps their order).
        names = []
        pyatspi.Registry.registerEventListener(
            lambda event: names.append(safe(lambda: event.source.name)) if event.source == board else None,
            "object:property-change:accessible-name")
        # No window manager gives the window the keys: the X focus is set on it directly.
        window = wait_for("the game's X window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
            capture_output=True, text=True).stdout.split())
        subprocess.run(["xdotool", "windowfocus", "--sync", window[-1]], check=True, timeout=10)
        wait_for("the board to have the focus", lambda: board.getState().contains(pyatspi.STATE_FOCUSED))
        for key in ("Right", "Right"):
            before = len(names)
            subprocess.run(["xdotool", "key", key], check=True, timeout=10)
            try:
                wait_for("the frame to move", lambda: len(names) > before, 5)
            except AssertionError:
                print("name now:", board.name, "events:", names)
                raise
        print("names sent:", names)
        assert len(names) == 2, "a change sent twice: " + repr(names)
        assert board.name.startswith("your row 3:"), board.name

        # A stone played by keys changes the description once; the frame's move after it shows
        # every event of the drop is in.
        descriptions = []
        pyatspi.Registry.registerEventListener(
            lambda event: descriptions.append(safe(lambda: event.source.description))
            if event.source == board else None,
            "object:property-change:accessible-description")
        for key in ("Home", "Return", "Return"):
            subprocess.run(["xdotool", "key", key], check=True, timeout=10)
        wait_for("the move to be played", lambda: board.description.startswith("Human moves"))
        before = len(names)
        subprocess.run(["xdotool", "key", "Right"], check=True, timeout=10)
        wait_for("the frame to move on", lambda: len(names) > before)
        print("descriptions sent:", descriptions)
        assert len(descriptions) == 1, "a change sent twice: " + repr(descriptions)

        menubar = wait_for("the menu bar", lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_MENU_BAR))
        titles = [safe(lambda: c.name) for c in menubar]
        print("menu bar:", titles)
        for title in ("Options", "Help", "New Game", "Undo"):
            assert title in titles, title + " missing from " + repr(titles)

        options = [c for c in menubar if safe(lambda: c.name) == "Options"][0]
        rules = wait_for("the Rules entry", lambda: find(options, lambda n: n.name == "Rules" and n is not options))
        # The dialog is modal: its action returns once the dialog is closed, so it runs apart.
        rules.queryAction().doAction(0)
        dialog = wait_for("the rules dialog", lambda: find(application(process.pid),
                          lambda n: n.getRole() == pyatspi.ROLE_DIALOG and n.name == "Rules"))
        labelled = [safe(lambda: n.name) for n in nodes(dialog) if safe(lambda: n.name)]
        print("rules dialog:", len(labelled), "named objects")
        assert any(n == "OK" for n in labelled), labelled
        assert len(labelled) > 10, labelled
        cancel = find(dialog, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Cancel")
        cancel.queryAction().doAction(0)
        wait_for("the rules dialog to close", lambda: find(application(process.pid),
                 lambda n: n.getRole() == pyatspi.ROLE_DIALOG and n.name == "Rules"
                 and n.getState().contains(pyatspi.STATE_SHOWING)) is None)

        # The manual in the game's own window: a window with its title and focusable text.
        help_menu = [c for c in menubar if safe(lambda: c.name) == "Help"][0]
        entry = wait_for("the Manual entry", lambda: find(help_menu, lambda n: n.name == "Manual"))
        entry.queryAction().doAction(0)
        manual = wait_for("the manual's window", lambda: find(application(process.pid),
                          lambda n: n.getRole() == pyatspi.ROLE_FRAME and n.name == "Klossa Medley manual"))
        text = wait_for("the manual's text", lambda: find(manual, lambda n: n.getState().contains(
            pyatspi.STATE_FOCUSABLE) and "Klossa Medley" in n.queryText().getText(0, -1)))
        print("manual:", manual.name, "/", text.name)
        print("AT-SPI check passed")
        return 0
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


if __name__ == "__main__":
    sys.exit(main())
