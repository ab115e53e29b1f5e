#!/usr/bin/python3
"""Reads what the viewer's windows show, through the accessibility tree (AT-SPI).

Run with Debian's /usr/bin/python3, which has python3-pyatspi, inside the session
bus of a program started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.

    read_window.py dump PID                  every control's value as JSON
    read_window.py expect PID NAME=VALUE...  wait until every control NAME shows VALUE
                                             (NAME!=VALUE: anything but VALUE)
    read_window.py point PID NAME [POS]      "X Y" on the screen: the middle of control
                                             NAME, or of a track bar's thumb at POS

A control is named by its accessible description when it is a label (the
layout gives each value display one: "Key", "Companion value", ...), else by
its accessible name ("Record number", "Record position", "Open data file").
Its value is a text:
    a label: its text          an edit box: its text
    a track bar: its position  a check box: checked or unchecked
    a button: enabled or disabled
    anything else: shown
and "(hidden)" for a control that is not visible.

Each command retries for up to --timeout seconds (default 30): the program
may answer a question about its windows before it has handled the input that
came just before, so what it shows may lag a moment behind. expect reports
every control that never showed its value.
"""

import argparse
import json
import sys
import time

import pyatspi
from gi.repository import GLib

HIDDEN = "(hidden)"
# Their children are rows of data, never one of the controls looked for.
UNSEARCHED = {"list", "tree", "table", "tree table", "combo box", "menu"}


class NotYet(Exception):
    """The tree does not hold what was asked for, at least not yet."""


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    raise NotYet(f"no program with process id {pid} in the accessibility tree")


def label_text(node):
    # An empty label is named after the caption that labels it; that is no text of its own.
    name = node.name
    for relation in node.getRelationSet():
        if relation.getRelationType() != pyatspi.RELATION_LABELLED_BY:
            continue
        for i in range(relation.getNTargets()):
            caption = relation.getTarget(i)
            if caption.getRoleName() == "label" and caption.name == name:
                return ""
    return name


def value_of(node, role):
    if not node.getState().contains(pyatspi.STATE_VISIBLE):
        return HIDDEN
    if role == "label":
        return label_text(node)
    if role == "text":
        return node.queryText().getText(0, -1)
    if role == "slider":
        return str(round(node.queryValue().currentValue))
    if role == "check box":
        return "checked" if node.getState().contains(pyatspi.STATE_CHECKED) else "unchecked"
    if role == "push button":
        return "enabled" if node.getState().contains(pyatspi.STATE_ENABLED) else "disabled"
    return "shown"


def controls(app):
    """(name, role, node) of every named control, in the tree's order."""
    found = []

    def walk(node):
        role = node.getRoleName()
        name = node.description if role == "label" else node.name
        if name:
            found.append((name, role, node))
        if role in UNSEARCHED:
            return
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child)

    walk(app)
    return found


def read_values(pid):
    values = {}
    for name, role, node in controls(find_application(pid)):
        values.setdefault(name, value_of(node, role))
    return values


def control_point(pid, name, position):
    for found, role, node in controls(find_application(pid)):
        if found != name:
            continue
        if not node.getState().contains(pyatspi.STATE_SHOWING):
            raise NotYet(f"{name} is not on the screen")
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = box.x + box.width / 2, box.y + box.height / 2
        if position is not None:
            if role != "slider":
                sys.exit(f"read_window: {name} is a {role}, not a track bar")
            value = node.queryValue()
            low, high = value.minimumValue, value.maximumValue
            # Taken as square, as the toolkit's styles draw it: the thumb runs
            # from the left end to the right one over the positions in turn.
            thumb = box.height
            share = (position - low) / (high - low) if high > low else 0
            x = box.x + thumb / 2 + share * (box.width - thumb)
        return round(x), round(y)
    raise NotYet(f"no control named {name!r}")


def retry(timeout, attempt):
    """attempt() until it returns without NotYet (or an AT-SPI error) or time is up."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            return attempt()
        except (NotYet, GLib.GError) as e:
            problem = e
        if time.monotonic() >= deadline:
            sys.exit(f"read_window: {problem}")
        time.sleep(0.1)


def expect(pid, wanted, timeout):
    """wanted: (name, value, negated) triples."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            shown = read_values(pid)
        except (NotYet, GLib.GError) as e:
            # A window that closes while it is read takes its part of the tree along.
            shown = {}
            problem = str(e)
        else:
            wrong = [(n, v, negated) for n, v, negated in wanted if n not in shown or (shown[n] == v) == negated]
            if not wrong:
                return
            problem = "\n".join(
                f"  {n}: expected {'anything but ' if negated else ''}{v!r}, "
                f"shows {shown.get(n, '(no such control)')!r}"
                for n, v, negated in wrong)
        if time.monotonic() >= deadline:
            print(f"read_window: after {timeout}s the window still differs:\n{problem}", file=sys.stderr)
            if shown:
                print(json.dumps(shown, indent=1, ensure_ascii=False), file=sys.stderr)
            sys.exit(1)
        time.sleep(0.1)


def parse_expectation(text):
    name, sep, value = text.partition("=")
    if not sep:
        raise argparse.ArgumentTypeError(f"expected NAME=VALUE or NAME!=VALUE, got {text!r}")
    negated = name.endswith("!")
    return (name[:-1] if negated else name), value, negated


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--timeout", type=float, default=30)
    commands = parser.add_subparsers(dest="command", required=True)
    dump = commands.add_parser("dump")
    dump.add_argument("pid", type=int)
    wait = commands.add_parser("expect")
    wait.add_argument("pid", type=int)
    wait.add_argument("expectations", type=parse_expectation, nargs="+", metavar="NAME=VALUE")
    point = commands.add_parser("point")
    point.add_argument("pid", type=int)
    point.add_argument("name")
    point.add_argument("position", type=float, nargs="?")
    args = parser.parse_args()

    if args.command == "dump":
        values = retry(args.timeout, lambda: read_values(args.pid))
        print(json.dumps(values, indent=1, ensure_ascii=False))
    elif args.command == "expect":
        expect(args.pid, args.expectations, args.timeout)
    else:
        x, y = retry(args.timeout, lambda: control_point(args.pid, args.name, args.position))
        print(x, y)


if __name__ == "__main__":
    main()
