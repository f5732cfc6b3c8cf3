"""The program as a screen reader reads it over AT-SPI: its window and controls are
in the tree, every control a user acts on has a name, and the player tells whether
it plays and where it is. Runs under tests/support/with-xvfb (its own X server and
session bus); the accessibility bus is activated on that session bus."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import pyatspi

sys.path.insert(0, os.path.dirname(__file__))
import atspi_tree  # noqa: E402

EXECUTABLE = os.environ["CORVANEL_EXECUTABLE"]
MEDIA = os.environ["CORVANEL_TEST_MEDIA"]
SECTIONS = ["Home", "Favorites", "History", "Watch Later", "Playlists", "Settings"]


def setUpModule():
    # Reading the desktop activates the accessibility bus, which the program looks
    # for when it starts.
    pyatspi.Registry.getDesktop(0).childCount


class Program:
    """Corvanel started in a home of its own, with two videos in ~/Videos."""

    def __init__(self, args, settings):
        self.home = tempfile.mkdtemp()
        os.makedirs(os.path.join(self.home, "Videos"))
        for clip in ("h264_6s.mp4", "long_60s.mp4"):
            shutil.copy(os.path.join(MEDIA, clip), os.path.join(self.home, "Videos"))
        os.makedirs(os.path.join(self.home, ".config", "corvanel"))
        with open(os.path.join(self.home, ".config", "corvanel", "settings.json"), "w") as file:
            json.dump(settings, file)
        env = dict(os.environ, HOME=self.home, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        env.pop("QT_QPA_PLATFORM", None)
        self.log = open(os.path.join(self.home, "stderr.log"), "w+")
        self.process = subprocess.Popen([EXECUTABLE] + args, env=env, cwd=self.home, stderr=self.log)
        self.app = atspi_tree.application("corvanel")

    def frame(self):
        frames = [self.app.getChildAtIndex(i) for i in range(self.app.childCount)]
        return next(f for f in frames if f is not None and f.getRole() == pyatspi.ROLE_FRAME)

    def nodes(self):
        return atspi_tree.walk(self.frame())

    def shown(self, role, name_start=""):
        """The first node on screen with `role` whose name begins with `name_start`."""
        return atspi_tree.wait_for(lambda: next(
            (n for n in self.nodes() if n.visible and n.role == role and n.name.startswith(name_start)), None))

    def wake_controls(self):
        """Moves the pointer over the window: the player shows its controls again."""
        for x in (600, 640):
            subprocess.run(["xdotool", "mousemove", str(x), "400"], check=False)

    def end(self):
        """Ends the program; gives the QML warnings it printed."""
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.seek(0)
        warnings = [line for line in self.log if "qrc:/" in line]
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)
        return warnings


class AccessibilityTree(unittest.TestCase):
    def tearDown(self):
        self.assertEqual(self.program.end(), [], "QML warnings")

    def assertEveryControlNamed(self, nodes, where):
        unnamed = [n for n in nodes if n.visible and n.interactive and not n.name.strip()]
        self.assertEqual(unnamed, [], f"controls without a name on {where}")

    def test_the_main_window_and_each_section_name_their_controls(self):
        self.program = Program([], {"shortcutsIntroSeen": True})
        self.assertIsNotNone(self.program.app, "the program never showed a window in the tree")
        frame = self.program.frame()
        self.assertEqual(frame.name, "Corvanel")
        # The start-up scan finds the clips in ~/Videos; their cards count too.
        self.assertIsNotNone(self.program.shown(pyatspi.ROLE_LIST_ITEM), "no video card in the tree")
        for section in SECTIONS:
            tab = self.program.shown(pyatspi.ROLE_PAGE_TAB, section)
            self.assertIsNotNone(tab, f"no {section} tab")
            tab.press()
            # The tabs are made anew when the section changes: read them again.
            self.assertIsNotNone(atspi_tree.wait_for(
                lambda: self.program.shown(pyatspi.ROLE_PAGE_TAB, section).selected()), f"{section} not selected")
            self.assertEveryControlNamed(self.program.nodes(), f"the {section} section")

    def test_a_dialog_names_its_controls(self):
        self.program = Program([], {"shortcutsIntroSeen": True})
        self.program.shown(pyatspi.ROLE_PUSH_BUTTON, "Scan all drives").press()
        dialog = self.program.shown(pyatspi.ROLE_DIALOG)
        self.assertIsNotNone(dialog, "the dialog is not in the tree")
        self.assertTrue(dialog.name, "the dialog has no name")
        inside = atspi_tree.walk(dialog.accessible)
        self.assertTrue(any(n.interactive for n in inside), "the dialog shows no control")
        self.assertEveryControlNamed(inside, "the dialog")

    def test_the_player_names_its_controls_and_tells_its_state(self):
        # The first play shows the keyboard guide over the player.
        self.program = Program([os.path.join(MEDIA, "long_60s.mp4")], {})
        guide = self.program.shown(pyatspi.ROLE_DIALOG)
        self.assertIsNotNone(guide, "the keyboard guide is not in the tree")
        self.assertTrue(guide.name)
        self.assertEveryControlNamed(atspi_tree.walk(guide.accessible), "the keyboard guide")
        # Pressed as a screen reader presses: through the button's action.
        next(n for n in atspi_tree.walk(guide.accessible) if n.name == "Got it").press()
        self.assertIsNotNone(atspi_tree.wait_for(lambda: not any(
            n.visible and n.role == pyatspi.ROLE_DIALOG for n in self.program.nodes())), "the guide did not close")

        # The controls hide while the pointer rests; a screen reader reads them when shown.
        self.program.wake_controls()
        pause = self.program.shown(pyatspi.ROLE_PUSH_BUTTON, "Pause")
        self.assertIsNotNone(pause, "no Pause button while the video plays")
        seek = self.program.shown(pyatspi.ROLE_SLIDER, "Position")
        self.assertIsNotNone(seek, "no position slider")
        first = seek.value()
        self.assertIsNotNone(atspi_tree.wait_for(lambda: seek.value() > first), "the position does not move on")
        self.assertIn(" of ", seek.description)
        self.program.wake_controls()
        self.assertEveryControlNamed(self.program.nodes(), "the player")

        pause.press()
        self.program.wake_controls()
        self.assertIsNotNone(self.program.shown(pyatspi.ROLE_PUSH_BUTTON, "Play"), "pausing did not tell it")


if __name__ == "__main__":
    unittest.main(verbosity=2)
