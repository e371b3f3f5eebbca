#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

"""The applet as a screen reader sees it, through the real AT-SPI bus.

Run by tests/atspi/run.sh inside an X server and a D-Bus session of its own; it starts the
applet, walks its accessibility tree with pyatspi and drives it with xdotool:

  1. lists the named controls and fails on a focusable control on view without a name, on a
     control the window hides or clips, and on the raw lines of the hidden script list;
  2. keys: Tab until the drawing area has the focus, then Left moves A by one pixel (square x
     107 -> 106, a = 225 / 50): "Halbachse a = 4,48" becomes "Halbachse a = 4,5"; the name
     announces the selected handle. Runs where the drawing area takes the focus (--keys auto),
     always (require) or never (skip);
  3. mouse: a drag of A from canvas (157, 331) to (137, 331), a = 244 / 50: the drawing area's
     description reads "Halbachse a = 4,88", and a description change reached the bus.
  4. simulation: "Punkt bewegen" checked and "Simulation" pressed through the bus; during 2 s
     of running the drawing area's description changes at most 5 times; after "Stopp" the last
     change on the bus carries what the area reads, the figure's at the anomaly it stopped at
     (the slider moved away and back tells that figure standing).
  5. help: F1 opens the help, whose sections a screen reader finds as headings: the title
     first, among the rest the keys ("Tastatur"), the tasks and their solutions.
  6. menus: the menu bar holds "Datei", "Bearbeiten", "Anzeigen" and "Hilfe"; each menu opened
     by a click on its title shows its items by name with their shortcuts.
  7. a bad figure file given on the command line: the window shows the start figure and a
     message box over it says the reader's sentence.
  8. tasks (with the keys' step): "Lernpfad" from the drawing's context menu (the Menu key,
     Up to the item, each item's name told as the focus reaches it, Return) opens the panel
     "Aufgabe", whose title, prompt, goal, state ("Stand: offen") and buttons
     a screen reader finds by name and role; five steps of Shift+Left solve task 1, and the
     drawing area's next description on the bus starts "Geschafft! a = 5,00"; "Weiter",
     pressed through the bus, opens task 2.

Usage: check.py [--keys auto|require|skip] APPLET
Exit status 0 on success, 1 on a failure.
"""

import argparse
import contextlib
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20.0


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def pump(seconds=0.0):
    """Lets pyatspi deliver the events that have arrived, for at least `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump()
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


@contextlib.contextmanager
def running(*argv):
    """The applet started with `argv`, and ended again however the step ends."""
    process = subprocess.Popen(list(argv))
    try:
        yield process
    finally:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()


def is_scroll_bar(node):
    """A scroll bar, or the filler Qt wraps it in."""
    if node.getRole() == pyatspi.ROLE_SCROLL_BAR:
        return True
    return (node.getRole() == pyatspi.ROLE_FILLER and node.childCount == 1 and
            node.getChildAtIndex(0).getRole() == pyatspi.ROLE_SCROLL_BAR)


ON_DEMAND_PANELS = ("Kegel", "Aufgabe")


def walk(node, depth=0):
    """Every node below `node`, depth first, with its depth; without the scroll bars of text
    fields, which Qt keeps in the tree while they are hidden, and without closed menus."""
    if is_scroll_bar(node):
        return
    # A menu of the menu bar stays in the tree while it is closed, as a screen reader finds it
    # collapsed under its title; only an open one counts.
    if node.getRole() in (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU) and not on_view(node):
        return
    # The panels the window grows by on demand (the cone's view, the task's panel) stay in the
    # tree while hidden, as Qt keeps a hidden child there with its state; only a shown one counts.
    if (node.name or "") in ON_DEMAND_PANELS and not on_view(node):
        return
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def states(node):
    return node.getState()


def on_view(node):
    s = states(node)
    return s.contains(pyatspi.STATE_VISIBLE) and s.contains(pyatspi.STATE_SHOWING)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def check_tree(app):
    """Step 1: named controls, none nameless, nothing hidden or clipped."""
    print("Named controls (role: name — description):")
    canvas = None
    for node, depth in walk(app):
        role = node.getRoleName()
        name = node.name or ""
        s = states(node)
        if name in ("#1", "[29"):
            fail("the tree holds a line of the hidden script list: " + repr(name))
        if not on_view(node) and node.getRole() != pyatspi.ROLE_APPLICATION:
            fail("the tree holds a node that is not on view: %s %r" % (role, name))
        if s.contains(pyatspi.STATE_FOCUSABLE) and not name.strip():
            fail("a focusable control without a name: " + role)
        if name:
            description = (node.description or "").replace("\n", " | ")
            print("  %s%s: %s%s" % ("  " * depth, role, name,
                                     " — " + description if description else ""))
        if node.getRole() == pyatspi.ROLE_CANVAS and name.startswith("Zeichenfläche"):
            canvas = node
    if canvas is None:
        fail("no canvas named Zeichenfläche")
    return canvas


def description_lines(canvas):
    return (canvas.description or "").split("\n")


def focus_canvas(canvas, window_id):
    """Tab until the drawing area has the focus, which selects A there."""
    xdotool("windowfocus", "--sync", window_id)
    for _ in range(40):
        pump(0.1)
        if states(canvas).contains(pyatspi.STATE_FOCUSED):
            return
        xdotool("key", "--window", window_id, "Tab")
    fail("Tab never brought the focus to the drawing area")


def check_keys(canvas, window_id):
    """Step 2: Tab to the drawing area, Left moves A by one pixel."""
    focus_canvas(canvas, window_id)
    print("Keys: the drawing area has the focus: " + canvas.name)
    if "Hauptscheitel A" not in canvas.name:
        fail("the name does not announce the selected handle A: " + repr(canvas.name))
    xdotool("key", "--window", window_id, "Left")
    wait_for("'Halbachse a = 4,5' after Left",
             lambda: "Halbachse a = 4,5" in description_lines(canvas))
    print("Keys: after Left the drawing area reads 'Halbachse a = 4,5'")


def check_mouse(canvas, changes):
    """Step 3: drag A with the mouse; the description follows and the change is announced."""
    extents = canvas.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x0, y0 = extents.x, extents.y
    before = len(changes)
    xdotool("mousemove", x0 + 157, y0 + 331)
    time.sleep(0.2)
    xdotool("mousedown", 1)
    time.sleep(0.2)
    xdotool("mousemove", x0 + 147, y0 + 331)
    time.sleep(0.1)
    xdotool("mousemove", x0 + 137, y0 + 331)
    time.sleep(0.2)
    xdotool("mouseup", 1)
    wait_for("'Halbachse a = 4,88' after the drag",
             lambda: "Halbachse a = 4,88" in description_lines(canvas))
    wait_for("a description change on the bus", lambda: len(changes) > before, timeout=5)
    print("Mouse: after dragging A the drawing area reads:")
    for line in description_lines(canvas):
        print("  " + line)


def find_node(app, role, names):
    for node, _ in walk(app):
        if node.getRole() == role and node.name in names:
            return node
    return None


def press(node):
    """The node's first action, as a screen reader's user would trigger it."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "press", "Toggle", "toggle", "click"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    if not names:
        fail("%r offers no action" % node.name)
    action.doAction(0)


def check_simulation(app, canvas, changes):
    """Step 4: few description changes while the simulation runs, the final state after it."""
    box = wait_for("the check box 'Punkt bewegen'",
                   lambda: find_node(app, pyatspi.ROLE_CHECK_BOX, ("Punkt bewegen",)))
    if not states(box).contains(pyatspi.STATE_CHECKED):
        press(box)
    wait_for("'Punkt bewegen' checked", lambda: states(box).contains(pyatspi.STATE_CHECKED))
    button = wait_for("the button 'Simulation'",
                      lambda: find_node(app, pyatspi.ROLE_PUSH_BUTTON, ("Simulation",)))
    pump(0.5)
    press(button)
    wait_for("the button to read 'Stopp'", lambda: button.name == "Stopp", timeout=5)
    # Counted from when the bus has told the start, so that a slow bus adds no time.
    before = len(changes)
    if not states(box).contains(pyatspi.STATE_CHECKED):
        fail("'Punkt bewegen' lost its check when the simulation started")
    pump(2.0)
    running = len(changes) - before
    print("Simulation: %d description changes on the bus during 2 s of running" % running)
    if running > 5:
        fail("%d description changes during 2 s of simulation; at most 5 are allowed" % running)
    press(button)
    wait_for("the button to read 'Simulation'", lambda: button.name == "Simulation", timeout=5)
    pump(1.0)
    final = canvas.description or ""
    if len(changes) == before or changes[-1] != final:
        fail("the last change on the bus (%r) is not what the area reads (%r)"
             % (changes[-1] if changes else None, final))
    # The description of the figure standing at the anomaly the simulation stopped at: the
    # slider moved away and back, each move told at once.
    slider = wait_for("the slider 'Anomalie'",
                      lambda: find_node(app, pyatspi.ROLE_SLIDER, ("Anomalie",)))
    value = slider.queryValue()
    stopped = value.currentValue
    value.currentValue = stopped + 1 if stopped < value.maximumValue else stopped - 1
    wait_for("the slider to move", lambda: value.currentValue != stopped, timeout=5)
    pump(0.5)
    value.currentValue = stopped
    wait_for("the slider to move back", lambda: value.currentValue == stopped, timeout=5)
    pump(0.5)
    standing = canvas.description or ""
    if final != standing:
        fail("the final state was not announced after stopping: the area read %r, the figure "
             "standing there reads %r" % (final, standing))
    print("Simulation: after Stopp the last change on the bus reads the area's description:")
    for line in final.split("\n"):
        print("  " + line)


def check_help(app, window_id):
    """Step 5: the help's headings."""
    xdotool("windowfocus", "--sync", window_id)
    xdotool("key", "--window", window_id, "F1")

    def headings():
        # The help's own window, a top-level window of the applet beside the main one.
        found = []
        for i in range(app.childCount):
            top = app.getChildAtIndex(i)
            if top is not None and top.name == "Hilfe zu Quirinel":
                found = [node.name for node, _ in walk(top) if node.getRole() == pyatspi.ROLE_HEADING]
        return found if "Tastatur" in found else None

    found = wait_for("the help's headings", headings)
    print("Help headings: " + " | ".join(found))
    if found[0] != "Quirinel: Ellipse und Hyperbel":
        fail("the help does not start with its title: %r" % found[0])
    for name in ("Leitlinie", "Probe", "Aufgaben", "Lösungen"):
        if name not in found:
            fail("the help has no heading %r" % name)
    # Closed again, so that it covers nothing of the window.
    close = find_node(app, pyatspi.ROLE_PUSH_BUTTON, ["Schließen"])
    if close is None:
        fail("the help has no button Schließen")
    press(close)

    def closed():
        try:
            return not on_view(close)
        except Exception:  # gone from the tree
            return True

    wait_for("the help closed", closed)


# The items each menu must hold, with the shortcut a screen reader tells for them.
MENUS = {
    "Datei": {"Figur öffnen …": "Ctrl+O", "Figur speichern …": "Ctrl+Shift+S",
              "Bild speichern …": "Ctrl+S", "Beenden": "Ctrl+Q"},
    "Bearbeiten": {"Rückgängig": "Ctrl+Z", "Wiederherstellen": "Ctrl+Shift+Z",
                   "Zurücksetzen": "Ctrl+R", "Werte eingeben …": "Ctrl+E",
                   "Figurtext kopieren": "Ctrl+Shift+C", "Figur einfügen": "Ctrl+V"},
    "Anzeigen": {"Probe": "Ctrl+K", "Vollbild": "F11", "Gleichung": "", "Asymptoten": "",
                 "Tangente": "", "Scheitelkreise": ""},
    "Hilfe": {"Hilfe": "F1", "Über Quirinel": ""},
}


def key_binding(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return ""
    return ";".join(action.getKeyBinding(i) for i in range(action.nActions))


def check_menus(app, window_id):
    """Step 6: the menu bar's menus, their items and shortcuts, each menu opened by its key."""
    bar = wait_for("the menu bar", lambda: next(
        (n for n, _ in walk(app) if n.getRole() == pyatspi.ROLE_MENU_BAR), None))
    titles = [bar.getChildAtIndex(i).name for i in range(bar.childCount)]
    print("Menu bar: " + " | ".join(titles))
    if [t.replace("&", "") for t in titles] != list(MENUS):
        fail("the menu bar holds %r" % titles)
    for index, (title, items) in enumerate(MENUS.items()):
        entry = bar.getChildAtIndex(index)
        xdotool("windowfocus", "--sync", window_id)
        box = entry.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", box.x + box.width // 2, box.y + box.height // 2)

        seen = []

        def shown_items():
            found = {}
            for node, _ in walk(entry):
                if node.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM) \
                        and node.name and on_view(node):
                    found[node.name] = key_binding(node)
            seen[:] = [found]
            return found if set(items) <= set(found) else None

        # A click while the menu before is still closing may go to that one: click again.
        found = None
        for _ in range(4):
            xdotool("click", 1)
            end = time.monotonic() + 4
            while found is None and time.monotonic() < end:
                pump(0.2)
                found = shown_items()
            if found is not None:
                break
        if found is None:
            fail("the menu %r never showed its items: %r" % (title, seen))
        print("  %s: %s" % (title, " | ".join("%s (%s)" % kv for kv in found.items())))
        for name, keys in items.items():
            if keys and keys not in found[name]:
                fail("%r in %r tells the shortcut %r, not %r" % (name, title, found[name], keys))
        xdotool("key", "--window", window_id, "Escape")
        pump(0.3)


def shown_panel(app, name):
    """The on-demand panel `name` while it is on view, with its nodes on view by role."""
    for node, _ in walk(app):
        if node.name == name and on_view(node) and node.getRole() != pyatspi.ROLE_HEADING:
            return node
    return None


def panel_nodes(panel):
    """The nodes on view inside the panel, as (role, name, node)."""
    found = []

    def visit(node):
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None and on_view(child):
                found.append((child.getRole(), child.name or "", child))
                visit(child)

    visit(panel)
    return found


def select_a(canvas, window_id):
    """The drawing area focused with A selected: Tab goes round the handles and the window's
    controls back to A."""
    focus_canvas(canvas, window_id)
    for _ in range(60):
        pump(0.1)
        if states(canvas).contains(pyatspi.STATE_FOCUSED) and "Hauptscheitel A" in canvas.name:
            return
        xdotool("key", "--window", window_id, "Tab")
    fail("Tab never selected A in the drawing area: %r" % canvas.name)


def check_task(app, window, canvas, window_id, changes):
    """Step 8: the learning path from the drawing's context menu; its panel's prompt, state and
    buttons by name and role; task 1 (a = 4 to a = 5) solved by keys, "Geschafft!" said on the
    bus; "Weiter" pressed through the bus opens task 2."""
    # The Menu key opens the drawing's context menu; Up from its top goes round to its last
    # items, each told on the bus by name as the focus reaches it, as a screen reader says them.
    # (Qt keeps a popup out of the application's tree, and an action that two menus share has
    # one node, so the focus is what tells.)
    focused = []

    def on_focus(event):
        if event.detail1 and event.source is not None:
            focused.append(event.source)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    focus_canvas(canvas, window_id)
    pump(0.5)
    focused.clear()  # what the steps before left on the bus
    # Sent to the window that has the keyboard, as the popup takes it.
    xdotool("key", "Menu")
    pump(0.5)
    for name in ("Aufgabe stellen …", "Fortschritt löschen", "Lernpfad"):
        xdotool("key", "Up")
        wait_for("%r focused in the drawing's context menu" % name, lambda: focused and (
            focused[-1].getRole(), focused[-1].name) == (pyatspi.ROLE_MENU_ITEM, name),
            timeout=5)
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    print("Task: the drawing's context menu, Up from its top: "
          "Aufgabe stellen … | Fortschritt löschen | Lernpfad")
    xdotool("key", "Return")
    panel = wait_for("the panel 'Aufgabe' on view", lambda: shown_panel(app, "Aufgabe"))

    def named(role):
        return {name: node for r, name, node in panel_nodes(panel) if r == role and name}

    def title():
        return next((n for n in named(pyatspi.ROLE_LABEL) if n.startswith("Lernpfad:")), None)

    print("Task: the panel %s %r holds:" % (panel.getRoleName(), panel.name))
    for role, name, node in panel_nodes(panel):
        print("  %s: %s%s" % (node.getRoleName(), name,
                               "" if states(node).contains(pyatspi.STATE_ENABLED) else " (aus)"))
        if states(node).contains(pyatspi.STATE_FOCUSABLE) and not name.strip():
            fail("a focusable control without a name in the panel: " + node.getRoleName())
    heading = wait_for("the learning path's place in the panel", title)
    count = re.fullmatch(r"Lernpfad: Aufgabe 1 von (\d+)", heading)
    if count is None:
        fail("the panel's title reads %r" % heading)
    labels = named(pyatspi.ROLE_LABEL)
    for text in ("Ziel: a = 5", "Stand: offen"):
        if text not in labels:
            fail("the panel does not read %r: %r" % (text, sorted(labels)))
    prompts = [n for n in labels if n not in (heading, "Ziel: a = 5", "Stand: offen")]
    if not any(n.startswith("Die Probe zeigt PF1 + PF2. Ziehe A so") for n in prompts):
        fail("the panel shows not the prompt of task 1: %r" % prompts)
    buttons = named(pyatspi.ROLE_PUSH_BUTTON)
    for name in ("Neu beginnen", "Zurück", "Weiter", "Lösung zeigen"):
        if name not in buttons:
            fail("the panel has no button %r: %r" % (name, sorted(buttons)))
    if states(buttons["Zurück"]).contains(pyatspi.STATE_ENABLED):
        fail("'Zurück' is enabled at the path's first task")
    # Nothing of the panel lies outside the window.
    frame = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for role, name, node in panel_nodes(panel):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if (box.x < frame.x or box.y < frame.y or box.x + box.width > frame.x + frame.width or
                box.y + box.height > frame.y + frame.height):
            fail("%s %r lies outside the window" % (node.getRoleName(), name))

    # Task 1 starts with A 200 pixels left of O; five steps of ten pixels make a = 250 / 50.
    select_a(canvas, window_id)
    before = len(changes)
    for _ in range(5):
        xdotool("key", "--window", window_id, "shift+Left")
    said = wait_for("'Geschafft!' on the bus", lambda: next(
        (c for c in changes[before:] if c.startswith("Geschafft!")), None), timeout=10)
    print("Task: solved, the bus said: " + said.split("\n")[0])
    if not said.startswith("Geschafft! a = 5,00\n"):
        fail("the solved state was said as %r" % said)
    wait_for("the panel's state 'Geschafft! a = 5,00'",
             lambda: "Geschafft! a = 5,00" in named(pyatspi.ROLE_LABEL))
    press(buttons["Weiter"])
    second = "Lernpfad: Aufgabe 2 von " + count.group(1)
    wait_for("the panel at task 2", lambda: title() == second)
    wait_for("task 2 open", lambda: "Stand: offen" in named(pyatspi.ROLE_LABEL))
    if not states(named(pyatspi.ROLE_PUSH_BUTTON)["Zurück"]).contains(pyatspi.STATE_ENABLED):
        fail("'Zurück' is not enabled at task 2")
    print("Task: 'Weiter' pressed through the bus shows %r" % second)


def check_bad_file(applet_path):
    """Step 7: a bad figure file on the command line shows its message over the start figure."""
    folder = os.environ.get("TMPDIR", "/tmp")
    bad = os.path.join(folder, "quirinel-atspi-%d.quirinel" % os.getpid())
    with open(bad, "w", encoding="utf-8") as f:
        f.write("# Aufgabe\na=5\ne=9\nart=ellipse\n")
    # The reader's sentence, as the applet says it where no display is.
    quiet = {k: v for k, v in os.environ.items()
             if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    alone = subprocess.run([applet_path, bad], env=quiet, capture_output=True, text=True)
    if alone.returncode != 2 or not alone.stderr.startswith("quirinel: "):
        fail("without a display the bad file gives %d %r" % (alone.returncode, alone.stderr))
    sentence = alone.stderr[len("quirinel: "):].strip()
    try:
        with running(applet_path, bad) as second:
            check_bad_file_shown(second, sentence)
    finally:
        os.unlink(bad)


def check_bad_file_shown(second, sentence):
    app = wait_for("the second applet on the bus", lambda: find_application(second.pid))

    def message():
        for node, _ in walk(app):
            if node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and on_view(node):
                texts = [n.name for n, _ in walk(node) if n.name]
                if any(sentence in t for t in texts):
                    return node, texts
        return None

    box, texts = wait_for("the message box of the bad file", message)
    print("Bad file: %s %r says: %s" % (box.getRoleName(), box.name, " | ".join(texts)))
    if box.name != "Figur öffnen":
        fail("the message box is titled %r" % box.name)
    canvas = next((n for n, _ in walk(app) if n.getRole() == pyatspi.ROLE_CANVAS), None)
    if canvas is None or "Halbachse a = 4,48" not in description_lines(canvas):
        fail("the window behind the message does not show the start figure")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--keys", choices=["auto", "require", "skip"], default="auto")
    parser.add_argument("applet")
    args = parser.parse_args()

    changes = []

    def on_description(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_CANVAS:
            changes.append(event.source.description)

    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")

    with running(args.applet) as applet:
        app = wait_for("the applet on the accessibility bus",
                       lambda: find_application(applet.pid))
        window = wait_for("the applet's window", lambda: app.childCount > 0 and app[0])
        window_id = wait_for("the applet's X window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(applet.pid)],
            capture_output=True, text=True).stdout.split())[-1]
        time.sleep(0.5)
        print("Window: %r" % window.name)

        canvas = check_tree(app)
        lines = description_lines(canvas)
        if lines[0] != "Ellipse" or "Halbachse a = 4,48" not in lines:
            fail("the drawing area does not read the set-up figure: %r" % lines)

        focusable = states(canvas).contains(pyatspi.STATE_FOCUSABLE)
        if args.keys == "require" or (args.keys == "auto" and focusable):
            check_keys(canvas, window_id)
        else:
            print("Keys: SKIPPED (the drawing area takes no keyboard focus in this build;"
                  " --keys require runs the step anyway)")

        check_mouse(canvas, changes)
        check_simulation(app, canvas, changes)
        check_help(app, window_id)
        check_menus(app, window_id)
        check_bad_file(args.applet)
        if args.keys == "require" or (args.keys == "auto" and focusable):
            check_task(app, window, canvas, window_id, changes)
        else:
            print("Task: SKIPPED (it is solved by keys)")
        print("PASS")

if __name__ == "__main__":
    main()
