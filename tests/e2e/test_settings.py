"""The two volumes in the player's settings file: written at "Quit" and read
back at start-up. (A broken or unwritable file: test_bad_input.py.)"""

import os
import unittest

import harness

QUIT = harness.MENU_ENTRIES.index("Quit")


def quit_from_menu(test, game):
    """Picks "Quit"; checks the program ends with status 0 after its
    one-second pause, within two seconds of the press."""
    pressed = game.pick(QUIT)
    test.assertEqual(game.wait_exit(10), 0)
    took = game.exited - pressed
    test.assertGreater(took, 0.9, "the one-second pause before the end")
    test.assertLess(took, 2.0, "ends within two seconds of the press")


class SettingsTest(unittest.TestCase):
    def test_quit_writes_the_settings(self):
        cases = [
            # what, XDG_CONFIG_HOME (inside the home), file before, expected after
            ("no file yet: ~/.config/orbitpub made, defaults written", None, None,
             {"sound": "128", "midi": "128"}),
            ("values read at start-up are written back", "elsewhere",
             "sound = 77\nmidi = 0\n", {"sound": "77", "midi": "0"}),
        ]
        for what, xdg, before, after in cases:
            with self.subTest(what):
                setup = (lambda home: home.write_settings(before)) if before else None
                with harness.Run(xdg=xdg, home_setup=setup) as game:
                    game.to_main_menu()
                    quit_from_menu(self, game)
                    self.assertEqual(game.home.settings(), after)
                    if xdg:
                        self.assertFalse(os.path.exists(os.path.join(game.home.dir, ".config")),
                                         "nothing written under ~/.config")
                    self.assertEqual(game.stderr_lines(), [])


if __name__ == "__main__":
    harness.main()
