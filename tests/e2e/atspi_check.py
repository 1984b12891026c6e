#!/usr/bin/python3
"""Reads and works the running program through AT-SPI, as a screen reader does.

Usage: atspi_check.py <window caption>
Prints one "ok:" or "FAIL:" line per check; exit status 0 when all passed, 1 otherwise.
Every wait is bounded. Two presses open addresses, which the calling script reads from the
stand-in opener: the about box's website link, then the heart. When the Arabic dictionary is
installed, "kitab" is typed (xdotool) and the list of proposals under it read and worked.
"""

import os
import subprocess
import sys

import pyatspi

from atspi_support import check, fail, ok, wait_for
import atspi_support

caption = sys.argv[1]


def descendants(root):
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        found.append(node)
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                stack.append(child)
    return found


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    return action.doAction(names.index("Press"))


def named(root, role, name, visible=True):
    for node in descendants(root):
        if node.getRoleName() == role and node.name == name and (not visible or showing(node)):
            return node
    return None


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "kalimora":
            return app
    return None


app = wait_for(find_app, 20)
if app is None:
    print("FAIL: the program did not show up on the accessibility bus within 20 s")
    sys.exit(1)

frame = wait_for(lambda: next((w for w in app if w.getRoleName() == "frame" and w.name == caption), None), 10)
check(frame is not None, f"the main window is a frame named '{caption}'",
      str([(w.getRoleName(), w.name) for w in app]))
if frame is None:
    sys.exit(1)

everything = descendants(frame)
# Every part that a reader can land on has a name.
unnamed = [n.getRoleName() for n in everything if not n.name and n.getRoleName() != "frame"]
check(not unnamed, "every part of the main window has a name", f"unnamed: {unnamed}")

# role, name, whether a press action is expected
expected = [
    ("text", "Text", False),
    ("push button", "Translate into Hindi", True),
    ("push button", "Translate into Persian", True),
    ("push button", "Translate into English", True),
    ("push button", "Translate into French", True),
    ("push button", "Support the maker", True),
    ("push button", "Download page", True),
    ("push button", "Google search", True),
    ("push button", "seen", True),
    ("push button", "copy", True),
    ("push button", "About", True),
    ("image", "Arabic keyboard", False),
    ("panel", "Translation", False),
]
for role, name, pressable in expected:
    node = named(frame, role, name)
    if node is None:
        fail(f"no showing {role} named '{name}'")
        continue
    has_press = "Press" in action_names(node)
    check(has_press == pressable, f"{role} '{name}'" + (" with a press action" if pressable else ""),
          f"actions {action_names(node)}")

flag_names = [n.name for n in everything if n.name.startswith("Translate")]
check(not any(":" in n for n in flag_names), "no flag is named by its country", str(flag_names))

# The toggle: one showing check box, named without a leading space, checked while the mode is on.
toggles = [n for n in everything if n.getRoleName() == "check box" and showing(n)]
check(len(toggles) == 1 and toggles[0].name == "Re3vuzi", "one showing check box named 'Re3vuzi'",
      str([(t.name, t.getRoleName()) for t in toggles]))

memo = named(frame, "text", "Text")
text = memo.queryText() if memo is not None else None
seen_key = named(frame, "push button", "seen")
clear_key = named(frame, "push button", "clear")


def visible_toggle():
    return next((n for n in descendants(frame) if n.getRoleName() == "check box" and showing(n)), None)


def toggle_checked():
    toggle = visible_toggle()
    return toggle is not None and toggle.getState().contains(pyatspi.STATE_CHECKED)


events = []


def on_checked(event):
    if event.source is not None and event.source.name == "Re3vuzi":
        events.append(event.detail1)


pyatspi.Registry.registerEventListener(on_checked, "object:state-changed:checked")

if toggles:
    check(toggle_checked(), "Re3vuzi is checked at start (the mode is on)")
    press(visible_toggle())
    check(wait_for(lambda: visible_toggle() is not None and not toggle_checked(), 10),
          "after a press through AT-SPI Re3vuzi is unchecked")
    check(wait_for(lambda: 0 in events, 5), "the change to unchecked was announced", str(events))
    check(wait_for(lambda: memo.getState().contains(pyatspi.STATE_FOCUSED), 5),
          "the text area has the focus after the press")
    description = memo.description
    check("off" in description, "the text area's description says the mode is off", description)
    press(visible_toggle())
    check(wait_for(toggle_checked, 10), "a second press checks Re3vuzi again")
    check(wait_for(lambda: 1 in events, 5), "the change to checked was announced", str(events))

if text is not None and seen_key is not None and clear_key is not None:
    press(clear_key)
    check(wait_for(lambda: text.characterCount == 0, 10), "the clear key empties the text")
    press(seen_key)
    check(wait_for(lambda: text.getText(0, -1) == "\u0633", 10),
          "the key 'seen' pressed through AT-SPI writes \u0633",
          repr(text.getText(0, -1)))
    press(seen_key)
    check(wait_for(lambda: text.getText(0, -1) == "\u0633\u0633", 10), "pressed again, it appends",
          repr(text.getText(0, -1)))
    check(memo.getState().contains(pyatspi.STATE_FOCUSED) and not seen_key.getState().contains(pyatspi.STATE_FOCUSED),
          "the key did not take the focus")

# The list of proposals while typing: a list whose rows are list items named by their words,
# announced as it shows, its rows pressed as a click takes them; the text area keeps the focus.
dictionary = os.environ.get("KALIMORA_DICTIONARY_DIR") or "/usr/share/hunspell"
if text is not None and clear_key is not None and os.path.exists(os.path.join(dictionary, "ar.dic")):
    shown = []

    def on_showing(event):
        if event.source is not None and event.detail1 == 1 and event.source.getRoleName() == "list":
            shown.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    press(clear_key)
    check(wait_for(lambda: text.characterCount == 0, 10), "the clear key empties the text before kitab")
    subprocess.run(["xdotool", "type", "--delay", "40", "kitab"], timeout=20, check=False)
    # The dictionary is read after the window shows; the list comes once it is in.
    proposals = wait_for(lambda: named(frame, "list", "Proposals"), 45)
    check(proposals is not None, "a list named 'Proposals' shows under the typed word")
    if proposals is not None:
        rows = [proposals.getChildAtIndex(i) for i in range(proposals.childCount)]
        words = [row.name for row in rows]
        check(0 < len(rows) <= 5 and all(row.getRoleName() == "list item" for row in rows),
              "its rows are up to five list items", str([(row.getRoleName(), row.name) for row in rows]))
        check("\u0643\u062a\u0627\u0628" in words, "one row is named \u0643\u062a\u0627\u0628", str(words))
        check(wait_for(lambda: "Proposals" in shown, 5), "its showing was announced", str(shown))
        check(memo.getState().contains(pyatspi.STATE_FOCUSED) and not proposals.getState().contains(pyatspi.STATE_FOCUSED),
              "the text area keeps the focus while the list shows")
        if rows and "Press" in action_names(rows[0]):
            press(rows[0])
            check(wait_for(lambda: text.getText(0, -1) == words[0], 10),
                  f"the first row pressed through AT-SPI takes {words[0]}", repr(text.getText(0, -1)))
            check(wait_for(lambda: named(frame, "list", "Proposals") is None, 10), "the list goes once a row is taken")
        else:
            fail("the list's rows have no press action")
    pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
else:
    print("(no Arabic dictionary: the list of proposals is not read)", flush=True)

# The about box: opened and closed through its buttons' actions.
about = named(frame, "push button", "About")
if about is not None:
    press(about)
    dialog = wait_for(lambda: next((w for w in app if w.getRoleName() == "dialog" and showing(w)), None), 10)
    check(dialog is not None, "the About button opens the about box")
    if dialog is not None:
        parts = descendants(dialog)
        blank = [n.getRoleName() for n in parts if not n.name]
        check(not blank, "every part of the about box has a name", f"unnamed: {blank}")
        link = next((n for n in parts if n.getRoleName() == "link"), None)
        check(link is not None and link.name.startswith("Website") and "Press" in action_names(link),
              "the website label is a link with a press action",
              str([(n.getRoleName(), n.name) for n in parts]))
        if link is not None:
            press(link)
            ok("the website link was pressed through AT-SPI")
        okButton = named(dialog, "push button", "OK")
        if okButton is not None:
            press(okButton)
            check(wait_for(lambda: not any(w.getRoleName() == "dialog" and showing(w) for w in app), 10),
                  "OK closes the about box")

heart = named(frame, "push button", "Support the maker")
if heart is not None:
    press(heart)
    ok("the heart was pressed through AT-SPI")

sys.exit(atspi_support.exit_status())
