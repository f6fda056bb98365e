#!/usr/bin/python3
"""Drives a running Qt program through the accessibility bus, as a user
would: finds a control that is showing by its role and name, and clicks its
centre with xdotool or reads its text.

Usage:
  ui_driver.py click ROLE NAME       click the control (waits up to 10 s)
  ui_driver.py text ROLE NAME        print the control's text
  ui_driver.py wait-text ROLE NAME TEXT
                                     wait up to 10 s until the text is TEXT

ROLE is an accessibility role name ("push button", "text", "list item");
NAME is the control's accessible name, matched exactly. The program must
run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same session bus.
Exit status 0 on success, 1 when the control is not found in time.
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TIMEOUT_S = 10.0


def showing(node):
    try:
        return node.get_state_set().contains(Atspi.StateType.SHOWING)
    except gi.repository.GLib.Error:
        return False


def find(role, name):
    """The first showing control of that role and name, depth first."""
    desktop = Atspi.get_desktop(0)
    stack = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
    while stack:
        node = stack.pop(0)
        if node is None:
            continue
        try:
            if node.get_role_name() == role and node.get_name() == name and showing(node):
                return node
            count = node.get_child_count()
        except gi.repository.GLib.Error:
            continue
        stack[0:0] = [node.get_child_at_index(i) for i in range(count)]
    return None


def wait_for(role, name):
    deadline = time.monotonic() + TIMEOUT_S
    while True:
        node = find(role, name)
        if node is not None or time.monotonic() > deadline:
            return node
        time.sleep(0.2)


def text_of(node):
    if "Text" not in node.get_interfaces():
        return node.get_name()
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def click(node):
    box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)


def main(argv):
    if len(argv) < 3 or argv[0] not in ("click", "text", "wait-text"):
        print(__doc__, file=sys.stderr)
        return 2
    command, role, name = argv[0], argv[1], argv[2]
    node = wait_for(role, name)
    if node is None:
        print(f"no showing {role} named {name!r}", file=sys.stderr)
        return 1
    if command == "click":
        click(node)
        return 0
    if command == "text":
        print(text_of(node), end="")
        return 0
    deadline = time.monotonic() + TIMEOUT_S
    while text_of(node) != argv[3]:
        if time.monotonic() > deadline:
            print(f"{name!r} shows {text_of(node)!r}", file=sys.stderr)
            return 1
        time.sleep(0.2)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
