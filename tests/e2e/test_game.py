"""The game as the player meets it: "Play" opens the level screen with its
green field border and the two panels; shots change the field; the escape
key ends the program cleanly; the window's close button during a flight asks
"Escape?", and "Yes" loses the level."""

import time
import unittest

import harness

from gamescreens import (FIELD_TOP, LAUNCHER, LIT, MENU_FRAME, MESSAGE_GREY, MESSAGE_PROBE,
                         QUESTION_FRAME, YES_PROBE, close_best_scores, level_screen, shoot,
                         start_level, wait_aiming)

# A few pixels of the launcher's item, read fast.
LAUNCHER_PROBES = [(LAUNCHER[0] + dx, LAUNCHER[1] + dy) for dx, dy in
                   ((2, 2), (13, 2), (8, 8), (2, 13), (13, 13))]


class GameTest(unittest.TestCase):
    def test_play_shows_the_level_screen(self):
        with harness.Run() as game:
            start_level(game)
            wheel = (270, 320, 80, 80)
            frames = {game.grab().region(*wheel) for _ in range(4)}
            self.assertGreater(len(frames), 1, "the arrow wheel turns by itself")

    def test_shots_change_the_field(self):
        with harness.Run() as game:
            start_level(game)
            before = game.grab().region(*FIELD_TOP)
            shoot(game)
            after = game.grab().region(*FIELD_TOP)
            self.assertNotEqual(before, after, "the item settled on the field")
            shoot(game)
            self.assertNotEqual(after, game.grab().region(*FIELD_TOP))
            self.assertTrue(level_screen(game))

    def test_escape_ends_the_program_and_saves_the_settings(self):
        with harness.Run() as game:
            start_level(game)
            game.press("Escape")
            self.assertEqual(game.wait_exit(10), 0)
            self.assertEqual(game.stderr_lines(), [])
            settings = game.home.settings()
            self.assertIn("sound", settings)
            self.assertIn("midi", settings)

    def test_close_button_in_flight_asks_and_yes_loses(self):
        with harness.Run() as game:
            start_level(game)
            asked = lambda: game.probe([QUESTION_FRAME, YES_PROBE]) == [MENU_FRAME, LIT]
            # The click goes out as soon as the item is seen leaving the
            # launcher. One that still comes after the flight (a short one,
            # a slow machine) is forgotten: then the next shot tries again.
            for _ in range(3):
                loaded = game.probe(LAUNCHER_PROBES)
                game.press()
                game.wait(lambda: game.probe(LAUNCHER_PROBES) != loaded, 5,
                          "the item leaving the launcher")
                game.close_window()
                try:
                    harness.wait_until(asked, 5, 'the "Escape?" question with "Yes" lit')
                    break
                except harness.Timeout:
                    wait_aiming(game)
            else:
                self.fail('no "Escape?" question in three shots')
            game.press()
            game.wait(lambda: game.probe([MESSAGE_PROBE]) == [MESSAGE_GREY], 5,
                      'the "Game Over" box')
            game.press()
            close_best_scores(game)  # when a shot scored
            self.assertIn(0, game.walk_starts(), "back in the main menu, on Play")

    def test_close_button_while_aiming_is_forgotten(self):
        with harness.Run() as game:
            start_level(game)
            game.close_window()
            # Nothing shows that the click was taken: the library's input
            # thread takes it within milliseconds, and the arrow swings on.
            time.sleep(1.0)
            shoot(game)
            self.assertTrue(level_screen(game))
            self.assertNotEqual(game.probe([QUESTION_FRAME]), [MENU_FRAME])


if __name__ == "__main__":
    harness.main()
