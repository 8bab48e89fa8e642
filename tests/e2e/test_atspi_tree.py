# SPDX-License-Identifier: MIT
"""The calculator's AT-SPI tree as an assistive technology reads it.

Run with Debian's /usr/bin/python3 (it has python3-pyatspi) under xvfb-run in
the tests' accessibility session (scripts/a11y-session.sh, which CTest's
a11y_session fixture starts), with the calculator executable as the argument:

    scripts/a11y-session.sh run build/debug/a11y-session -- xvfb-run -a \
        /usr/bin/python3 test_atspi_tree.py build/debug/bin/calculator

The test waits for the session's accessibility bus, turns accessibility on the
way an assistive technology other than a screen reader does (the IsEnabled
property of the bus), starts the calculator, and then checks every key's name
and role, the display's role, states and text, and that pressing keys through
their AT-SPI actions leaves the display's text equal to the text it shows and
announces its spoken form (AT-SPI's object:announcement, which Orca 45 and later
speak), after the display's own events for Orca 43: an insertion of nothing, a
description change carrying the spoken form, and a text selection change.
With CALCULATOR_TEST_LANGUAGE=de or fr (and LANG to match) the names are the
German or French ones, and the window's name and the display's texts the same
as in English.
"""

import os
import subprocess
import sys
import time
import unittest

from gi.repository import Gio, GLib

#: Generous bound, in seconds, for anything the test waits for.
WAIT = 30.0

#: The spoken name of every key in English: the 22 grid keys, backspace and the help key.
KEY_NAMES = sorted(
    [str(d) for d in range(10)]
    + [
        "Multiply", "Divide", "Subtract", "Add", "Power", "Cosine", "Sine",
        "Logarithm", "Factorial", "Square root or n-th root", "Equals",
        "Decimal point", "Backspace", "Keyboard shortcuts",
    ]
)

#: The names and the displays' spoken forms in German and in French, by their English
#: texts. CTest runs the test under LANG=de_DE.UTF-8 and fr_FR.UTF-8 too, with
#: CALCULATOR_TEST_LANGUAGE set to the language; the window's name and every display
#: text stay as they are.
TRANSLATED = {
    "de": {
        "Multiply": "Multiplizieren", "Divide": "Dividieren", "Subtract": "Subtrahieren",
        "Add": "Addieren", "Power": "Potenz", "Cosine": "Kosinus", "Sine": "Sinus",
        "Logarithm": "Logarithmus", "Factorial": "Fakultät",
        "Square root or n-th root": "Quadratwurzel oder n-te Wurzel", "Equals": "Ist gleich",
        "Decimal point": "Dezimaltrennzeichen", "Backspace": "Rücktaste",
        "Keyboard shortcuts": "Tastenkürzel", "Display": "Anzeige",
        "error, divide by zero": "Fehler, Division durch null", "2 point 5": "2 Komma 5",
        "fourth root of 16": "vierte Wurzel aus 16",
    },
    "fr": {
        "Multiply": "Multiplication", "Divide": "Division", "Subtract": "Soustraction",
        "Add": "Addition", "Power": "Puissance", "Cosine": "Cosinus", "Sine": "Sinus",
        "Logarithm": "Logarithme", "Factorial": "Factorielle",
        "Square root or n-th root": "Racine carrée ou racine n-ième", "Equals": "Égal",
        "Decimal point": "Séparateur décimal", "Backspace": "Retour arrière",
        "Keyboard shortcuts": "Raccourcis clavier", "Display": "Affichage",
        "error, divide by zero": "erreur, division par zéro", "2 point 5": "2 virgule 5",
        "fourth root of 16": "racine quatrième de 16",
    },
}

#: The language of this run: "en", "de" or "fr".
LANGUAGE = os.environ.get("CALCULATOR_TEST_LANGUAGE", "en")


def spoken(name):
    """The name or spoken form a screen reader reads in this run's language, from the
    English one."""
    return TRANSLATED.get(LANGUAGE, {}).get(name, name)


#: Rows run in order: the keys pressed through their actions, the display's text then,
#: and its spoken form in English.
PRESSED = [
    ("1 2 + 3 =", ["1", "2", "Add", "3", "Equals"], "15", "15"),
    ("5 ÷ 2 =", ["5", "Divide", "2", "Equals"], "2.5", "2 point 5"),
    # A result that reads as the display before it is announced all the same.
    ("× 1 =", ["Multiply", "1", "Equals"], "2.5", "2 point 5"),
    ("5 ÷ 0 =", ["5", "Divide", "0", "Equals"], "Err - divide by zero", "error, divide by zero"),
    ("16 √ 4", ["1", "6", "Square root or n-th root", "4"], "⁴√16", "fourth root of 16"),
    ("= after the degree", ["Equals"], "2", "2"),
    ("fresh digit after a result", ["7"], "7", "7"),
    ("backspace on the last digit", ["8", "Backspace"], "7", "7"),
]


def wait_until(probe, timeout=WAIT, step=0.02):
    """Polls probe() until it returns a true value or timeout seconds pass; returns its value.

    Between polls the main loop delivers the AT-SPI events that have come in.
    """
    deadline = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        value = probe()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


def session_name_has_owner(bus, name):
    """Whether a name has an owner on the D-Bus connection bus."""
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "NameHasOwner", GLib.Variant("(s)", (name,)),
                          None, Gio.DBusCallFlags.NONE, -1, None)
    return reply.unpack()[0]


def descendants(accessible):
    """Every descendant of an accessible object, depth first."""
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


class TestAtspiTree(unittest.TestCase):
    """The calculator's accessible objects over AT-SPI."""

    calculator = None  # the executable, from the command line

    @classmethod
    def setUpClass(cls):
        """Waits for the session's accessibility bus, starts the calculator, finds its window."""
        cls.processes = []
        env = dict(os.environ)
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        if not wait_until(lambda: session_name_has_owner(session, "org.a11y.Bus")):
            raise RuntimeError("the accessibility bus did not appear")
        session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                          "Set", GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                                        GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, -1, None)

        # Imported once the bus is there: the library connects to it on import.
        global pyatspi
        import pyatspi

        # Registered before the calculator starts, as a screen reader that is already on.
        cls.announcements = []
        pyatspi.Registry.registerEventListener(cls.announced, "object:announcement")
        cls.display_events = []
        pyatspi.Registry.registerEventListener(
            cls.display_event, "object:text-changed:insert",
            "object:property-change:accessible-description", "object:text-selection-changed")

        cls.start([cls.calculator], env)
        desktop = pyatspi.Registry.getDesktop(0)

        def window():
            for app in desktop:
                if app is not None and app.name == "calculator" and app.childCount > 0:
                    return app[0]
            return None

        cls.window = wait_until(window)
        if cls.window is None:
            raise RuntimeError("the calculator did not appear on the accessibility bus")
        objects = list(descendants(cls.window))
        cls.keys = {o.name: o for o in objects if o.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        cls.display = next(o for o in objects if o.name == spoken("Display"))

    @classmethod
    def tearDownClass(cls):
        """Stops the calculator."""
        for process in reversed(cls.processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    @classmethod
    def announced(cls, event):
        """Keeps each announcement's source, politeness and text."""
        cls.announcements.append((event.source, event.detail1, event.any_data))

    @classmethod
    def display_event(cls, event):
        """Keeps the type and value of each text and description event of the display."""
        if getattr(cls, "display", None) is not None and event.source == cls.display:
            cls.display_events.append((event.type, event.any_data))

    @classmethod
    def start(cls, command, env):
        """Starts one helper process and remembers it for tearDownClass."""
        cls.processes.append(subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL))

    def display_text(self):
        """The display's whole text through its Text interface."""
        return self.display.queryText().getText(0, -1)

    def test_window(self):
        """The window is named after its title and describes what the display shows."""
        self.assertEqual(self.window.name, "Calculator")
        self.assertEqual(self.window.description, self.display_text())

    def test_every_key_is_named(self):
        """There are 24 keys, each with its spoken name and a press action."""
        self.assertEqual(sorted(self.keys), sorted(spoken(name) for name in KEY_NAMES))
        for name, key in self.keys.items():
            with self.subTest(key=name):
                self.assertGreater(key.queryAction().nActions, 0)
                self.assertFalse(key.getState().contains(pyatspi.STATE_FOCUSABLE))

    def test_display_is_read_only_text(self):
        """The display is a read-only text with a Text interface, never editable, with
        nothing selected."""
        self.assertEqual(self.display.getRole(), pyatspi.ROLE_TEXT)
        states = self.display.getState()
        self.assertTrue(states.contains(pyatspi.STATE_READ_ONLY))
        self.assertFalse(states.contains(pyatspi.STATE_EDITABLE))
        self.assertFalse(states.contains(pyatspi.STATE_FOCUSABLE))
        with self.assertRaises(NotImplementedError):
            self.display.queryEditableText()
        text = self.display.queryText()
        self.assertEqual(text.characterCount, len(self.display_text()))
        self.assertEqual(text.getNSelections(), 0)

    def test_keys_pressed_through_actions(self):
        """After keys pressed through AT-SPI, the display's text is the text it shows, its
        description the spoken form, and the window has announced that, politely, once."""
        for row, names, shown, said in PRESSED:
            with self.subTest(row=row):
                del self.announcements[:]
                del self.display_events[:]
                for name in names:
                    self.keys[spoken(name)].queryAction().doAction(0)
                wait_until(lambda: self.display_text() == shown)
                self.assertEqual(self.display_text(), shown)
                said = spoken(said)
                wait_until(lambda: self.announcements and self.announcements[-1][2] == said)
                # The window's announcement (the object with the focus); politeness 1 is
                # AT-SPI's ATSPI_LIVE_POLITE.
                self.assertEqual(self.announcements[-1], (self.window, 1, said))
                self.assertEqual([a[2] for a in self.announcements].count(said), 1)
                # Sent before the announcement, on the same connection: the display's events
                # for Orca 43, the words in the description change, no text in the insertion.
                self.assertEqual(self.display.description, said)
                self.assertEqual(self.display_events[-3:],
                                 [("object:text-changed:insert", ""),
                                  ("object:property-change:accessible-description", said),
                                  ("object:text-selection-changed", "")])
                descriptions = [value for kind, value in self.display_events
                                if kind == "object:property-change:accessible-description"]
                self.assertEqual(descriptions.count(said), 1)
                self.assertEqual({value for kind, value in self.display_events
                                  if kind == "object:text-changed:insert"}, {""})


if __name__ == "__main__":
    TestAtspiTree.calculator = sys.argv.pop(1)
    unittest.main(verbosity=2)
