#!/usr/bin/python3
"""Opens the text area's menu of the program with a right click, reads its items through AT-SPI
as a screen reader does, photographs the screen once the menu is drawn, and closes it.

Usage: atspi_menu.py <handoff folder> <screenshot.png>
Started before the program: it listens first, then says so with the file "listening" in the
handoff folder, and waits for the program to show up and for the file "click" there, which holds
the screen point of the right click ("x y"), on a word the dictionary does not know. The program
runs on a French desktop: its menu must read in French, Qt's items and ours, with the word's
Arabic proposals first when the dictionary is installed. Prints one "ok:" or "FAIL:" line per check; exit status 0 when all passed, 1
otherwise. Every wait is bounded.
"""

import os
import subprocess
import sys

import pyatspi

from atspi_support import check, fail, ok, wait_for
import atspi_support

handoff, screenshot = sys.argv[1], sys.argv[2]

# Qt's own items in French, from Qt's catalog, as a screen reader reads them (no "&").
FRENCH_ITEMS = ["Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer", "Tout sélectionner"]
ENGLISH_ITEMS = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}
# Ours: the switches when there is a dictionary, the line that says there is none otherwise.
FRENCH_SWITCHES = ["Souligner les mots arabes inconnus", "Proposer des mots pendant la saisie",
                   "Remplacer le mot par la première proposition avec Espace"]
FRENCH_NO_DICTIONARY = "Aucun dictionnaire arabe trouvé"
FRENCH_WAITING = "Recherche de propositions…"


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "kalimora":
            return app
    return None


# Qt lists a popup menu among no window's children: a screen reader meets it through its events,
# the menu's own as it shows and its items' as they take the focus. Qt sends only the events that
# someone listens to, and learns of the listeners already there when it starts; one that registers
# while it starts may go unnoticed. So this listens before the program starts.
seen = []


def on_event(event):
    if event.source is not None:
        seen.append(event.source)


for kind in ("object:state-changed:showing", "object:state-changed:focused", "window:create"):
    pyatspi.Registry.registerEventListener(on_event, kind)


def is_menu(node):
    return node is not None and node.getRoleName() in ("popup menu", "menu")


def open_menu():
    for node in reversed(seen):
        for candidate in (node, node.parent):
            if is_menu(candidate) and candidate.getState().contains(pyatspi.STATE_SHOWING):
                return candidate
    return None


def region_stddev(x0, y0, width, height):
    """The spread and the mean of the grey levels of a screen region, photographed anew."""
    subprocess.run(["import", "-window", "root", screenshot], check=True, timeout=20,
                   stderr=subprocess.DEVNULL)
    out = subprocess.run(["convert", screenshot, "-crop", f"{width}x{height}+{x0}+{y0}", "+repage",
                          "-colorspace", "Gray", "-format", "%[fx:standard_deviation] %[fx:mean]", "info:"],
                         check=True, timeout=20, capture_output=True, text=True).stdout.split()
    return float(out[0]), float(out[1])


open(os.path.join(handoff, "listening"), "w").close()
app = wait_for(find_app, 40)
if app is None:
    print("FAIL: the program did not show up on the accessibility bus within 40 s")
    sys.exit(1)
click = os.path.join(handoff, "click")
# The point comes once the dictionary is loaded, which takes long under the sanitizers.
if not wait_for(lambda: os.path.exists(click), 200):
    print("FAIL: no point to click was handed over within 200 s")
    sys.exit(1)
with open(click) as f:
    x, y = f.read().split()

subprocess.run(["xdotool", "mousemove", x, y, "click", "3"], check=True, timeout=10)
menu = wait_for(open_menu, 5)
if menu is None:
    # As a person with a screen reader goes on: Down moves the focus into the menu.
    subprocess.run(["xdotool", "key", "Down"], check=True, timeout=10)
    menu = wait_for(open_menu, 10)
check(menu is not None, "a right click on the text area opens its menu",
      str([(n.getRoleName(), n.name) for n in seen[-10:]]))
if menu is None:
    subprocess.run(["import", "-window", "root", screenshot], timeout=20, stderr=subprocess.DEVNULL)
    sys.exit(1)


def item_names():
    items = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
    # A name carries the item's key sequence after a tab.
    return [item.name.split("\t")[0] for item in items if item is not None and item.getRoleName() != "separator"]


def is_arabic_word(text):
    return bool(text) and all("\u0621" <= c <= "\u064a" for c in text)


# A dictionary busy on its worker sends the proposals while the menu is open, in place of a line
# that says they are coming: the items are read, and the menu photographed, once they are in.
check(wait_for(lambda: FRENCH_WAITING not in item_names(), 15), "the proposals came while the menu was open")
names = item_names()
print(f"      menu items: {names}", flush=True)
# The spelling proposals, when the dictionary has any, come first.
start = names.index(FRENCH_ITEMS[0]) if FRENCH_ITEMS[0] in names else 0
check(names[start:start + len(FRENCH_ITEMS)] == FRENCH_ITEMS, "Qt's own items read in French", str(names))
check(not ENGLISH_ITEMS.intersection(names), "no item reads in English", str(names))
if FRENCH_NO_DICTIONARY in names:
    ok("without a dictionary, the menu says so in French")
else:
    check(names[-len(FRENCH_SWITCHES):] == FRENCH_SWITCHES, "the words' switches read in French", str(names))
    check(start > 0 and all(is_arabic_word(name) for name in names[:start]),
          "the menu opened on the word starts with its Arabic proposals, read as words", str(names))

# The photograph is taken once the menu is drawn where AT-SPI says it is, not merely mapped:
# dark text on a light ground.
extents = menu.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def menu_drawn():
    stddev, mean = region_stddev(extents.x, extents.y, extents.width, extents.height)
    return stddev > 0.1 and mean > 0.5


check(wait_for(menu_drawn, 15),
      f"the menu is drawn at {extents.x},{extents.y} ({extents.width} x {extents.height}) in {screenshot}")


def menu_closed():
    try:
        return not menu.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # the program deletes a closed menu: gone counts as closed
        return True


subprocess.run(["xdotool", "key", "Escape"], check=True, timeout=10)
check(wait_for(menu_closed, 10), "Escape closes the menu")

sys.exit(atspi_support.exit_status())
