"""Drives the program through AT-SPI as a screen reader would, and checks
what it finds and hears: the status bar with its panels as labels, a
notification in the status bar with the code after a copy and after a paste,
and the About box's texts as labels. Natively on Wayland (QT_QPA_PLATFORM is
wayland), also the window menu of the program's own title bar: a button that
opens it, its items, and the About box closed through its own."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

TINRA = sys.argv[1]
failures = []
shown_notes = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def pump(seconds):
    """Runs the event loop for a while, so that events arrive."""
    wait_until(lambda: False, seconds)


def wait_until(condition, seconds=10):
    """Runs the event loop until the condition holds; false when it still does
    not after the given time."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while not condition():
        if time.monotonic() >= end:
            return False
        if not context.iteration(False):
            time.sleep(0.01)
    return True


def find(root, predicate, depth=0):
    if root is None or depth > 30:
        return None
    try:
        if predicate(root):
            return root
        for child in root:
            found = find(child, predicate, depth + 1)
            if found is not None:
                return found
    except Exception:
        pass
    return None


def find_all(root, predicate, depth=0):
    result = []
    if root is None or depth > 30:
        return result
    try:
        if predicate(root):
            result.append(root)
        for child in root:
            result += find_all(child, predicate, depth + 1)
    except Exception:
        pass
    return result


def wait_for(getter, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = getter()
        if found is not None:
            return found
        pump(0.2)
    return None


def on_showing(event):
    if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        shown_notes.append(event.source.name)


def press(root, name, role):
    item = find(root, lambda x: x.name == name and x.getRole() == role)
    check(item is not None, "found %s" % name)
    if item is not None:
        item.queryAction().doAction(0)
    return item


def accessibility_bus():
    """The AT-SPI bus, which the session bus names."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


def press_modal(root, name, role):
    """Presses an item that opens a modal box. The program answers only once
    the box is closed, so the press does not wait for the answer; the list it
    returns holds the answer once it came."""
    item = find(root, lambda x: x.name == name and x.getRole() == role)
    check(item is not None, "found %s" % name)
    answers = []
    if item is not None:
        accessibility_bus().call(item.app.bus_name, item.path, "org.a11y.atspi.Action", "DoAction",
                                 GLib.Variant("(i)", (0,)), None, Gio.DBusCallFlags.NONE, -1, None,
                                 lambda bus, result: answers.append(result))
    return answers


def labels_of(bar):
    return [x.name for x in bar if x.getRole() == pyatspi.ROLE_LABEL] if bar else []


WINDOW_MENU = "ウィンドウ メニュー"
focused = []


def on_focus(event):
    if event.detail1:
        focused.append(event.source)


def open_window_menu(window, what):
    """Presses the window's menu button and gives the menu that opens. A menu
    that pops up is no child of the application: a screen reader meets it
    as Orca does, through its item taking the focus."""
    focused.clear()
    press(window, WINDOW_MENU, pyatspi.ROLE_PUSH_BUTTON)
    item = wait_for(lambda: next((x for x in focused if x.getRole() == pyatspi.ROLE_MENU_ITEM), None), 5)
    menu = item.parent if item is not None else None
    check(menu is not None and menu.getRole() == pyatspi.ROLE_POPUP_MENU,
          "%s: its window menu opens, its first item focused: %r" % (what, item.name if item else None))
    return menu if menu is not None and menu.getRole() == pyatspi.ROLE_POPUP_MENU else None


def check_window_menu(app, frame):
    menu = open_window_menu(frame, "the main window")
    if menu is None:
        return
    items = [x.name for x in menu if x.getRole() == pyatspi.ROLE_MENU_ITEM]
    check(items == ["移動(M)", "最小化(N)", "閉じる(C)"], "its items are read: %r" % items)
    # The next press would move the window; the press is answered once 移動
    # has done so much and its menu has gone.
    press(menu, "移動(M)", pyatspi.ROLE_MENU_ITEM)

    press_modal(frame, "バージョン情報(A)", pyatspi.ROLE_MENU_ITEM)
    dialog = wait_for(lambda: find(app, lambda x: x.getRole() == pyatspi.ROLE_DIALOG))
    check(dialog is not None, "the About box opens")
    if dialog is None:
        return
    menu = open_window_menu(dialog, "the About box")
    if menu is None:
        return
    items = [x.name for x in menu if x.getRole() == pyatspi.ROLE_MENU_ITEM]
    check(items == ["移動(M)", "閉じる(C)"], "its items are read: %r" % items)
    press(menu, "閉じる(C)", pyatspi.ROLE_MENU_ITEM)
    gone = wait_for(lambda: True if find(app, lambda x: x.getRole() == pyatspi.ROLE_DIALOG) is None else None, 5)
    check(gone is not None, "閉じる closes the About box")


def main():
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    program = subprocess.Popen([TINRA])
    try:
        app = wait_for(lambda: find(pyatspi.Registry.getDesktop(0),
                                    lambda x: x.getRole() == pyatspi.ROLE_APPLICATION and x.name == "tinra", 1))
        check(app is not None, "the program is on the accessibility bus")
        if app is None:
            return
        frame = wait_for(lambda: find(app, lambda x: x.getRole() == pyatspi.ROLE_FRAME))
        bar = find(frame, lambda x: x.getRole() == pyatspi.ROLE_STATUS_BAR)
        check(bar is not None, "the status bar has the status-bar role")
        labels = labels_of(bar)
        check("(C) 2025-2026 Tintara" in labels, "its notice panel reads as a label: %r" % labels)

        if os.environ.get("QT_QPA_PLATFORM") == "wayland":
            # Headless weston has no seat, so no clipboard: only the frame is read there.
            check_window_menu(app, frame)
            return
        def heard():
            return "&H00808080&" in shown_notes

        press(frame, "Copy [Visual Basic]", pyatspi.ROLE_PUSH_BUTTON)
        wait_until(heard)
        check(heard(), "a copy raises a notification with the code: %r" % shown_notes)
        wait_until(lambda: "&H00808080&" in labels_of(bar))
        labels = labels_of(bar)
        check("&H00808080&" in labels, "panel 0 reads the code: %r" % labels)

        shown_notes.clear()
        press(frame, "Copy [Visual Basic]", pyatspi.ROLE_PUSH_BUTTON)
        wait_until(heard)
        check(heard(), "the same code copied again is heard again: %r" % shown_notes)

        shown_notes.clear()
        press(frame, "貼り付け(P)", pyatspi.ROLE_MENU_ITEM)
        wait_until(heard)
        check(heard(), "a paste raises a notification with the code read: %r" % shown_notes)

        # A text that is no colour code: the panel shows a short note, and a
        # screen reader hears the whole sentence, from the note and the label.
        subprocess.run(["xclip", "-selection", "clipboard"], input=b"no colour", check=True)
        shown_notes.clear()
        press(frame, "貼り付け(P)", pyatspi.ROLE_MENU_ITEM)
        refused = "色コードとして読めません"
        wait_until(lambda: refused in shown_notes)
        check(refused in shown_notes, "a refused paste is heard whole: %r" % shown_notes)
        wait_until(lambda: refused in labels_of(bar))
        labels = labels_of(bar)
        check(refused in labels, "panel 0 reads the whole sentence: %r" % labels)

        about_answered = press_modal(frame, "バージョン情報(A)", pyatspi.ROLE_MENU_ITEM)
        dialog = wait_for(lambda: find(app, lambda x: x.getRole() == pyatspi.ROLE_DIALOG))
        check(dialog is not None, "the About box opens")
        if dialog is not None:
            texts = [x.name for x in find_all(dialog, lambda x: x.getRole() == pyatspi.ROLE_LABEL)]
            check("Tintara" in texts and "version 3.02.04.0023" in texts,
                  "the About box's texts are labels: %r" % texts)
            press(dialog, "OK", pyatspi.ROLE_PUSH_BUTTON)
            check(wait_until(lambda: about_answered), "OK closes the About box")
    finally:
        program.terminate()
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()


main()
if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
