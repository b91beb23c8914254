"""Two switches, no timing: with --switches=2 the highlight of a menu stands
still until space moves it and Return picks; the arrow stands still until
space moves it a step at a time (or, held, sweeps it), Return fires along it,
and during a flight a press asks "Escape?", which is stepped the same way.
With one switch, the default, Return and a right click act as space does."""

import math
import time
import unittest

import harness
from gamescreens import (LIT, MENU_FRAME, NO_PROBE, PLAY, QUESTION_FRAME, YES_PROBE,
                         arrow_angle, launcher, level_screen, shoot, steady_angle, sweep_up,
                         wait_aiming)

HELP, ABOUT = 1, 2
AWAY = (600, 20)  # a window pixel with no button and no menu entry under it
STEP = 0.15  # the player's swing time one press of switch 1 moves the arrow
# Where the arrow turns on the screen; the item is launched from there too.
LAUNCH = (320, 395)
# The band of the field an item flies through on an empty level 1: below the
# first row of items, above the launcher.
FLIGHT_BAND = (205, 66, 230, 264)
# An item at rest on the second row has its centre above this line.
LANDING_Y = 100


def two_switches():
    return harness.Run(args=["--switches=2"])


def swing_time(angle):
    """The sober swing's time (its phase) that draws the arrow at angle, on
    the rising half of the swing."""
    return math.asin(max(-1.0, min(1.0, angle / 1.2)))


def item_in_flight(before, image):
    """The centre of the pixels that changed in the flight band, when they
    make one item-sized blob; else None."""
    x0, y0, w, h = FLIGHT_BAND
    xs, ys = [], []
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if before.pixel(x, y) != image.pixel(x, y):
                xs.append(x)
                ys.append(y)
    if len(xs) < 150 or max(xs) - min(xs) > 34 or max(ys) - min(ys) > 34:
        return None
    return sum(xs) / len(xs), sum(ys) / len(ys)


class TwoSwitchTest(unittest.TestCase):
    def start_level(self, game):
        game.to_title()
        game.press()
        self.assertEqual(game.wait_menu(), PLAY)
        game.press("Return")
        game.wait(lambda: level_screen(game), 10, "the level screen")
        return steady_angle(game)

    def test_menus_stand_still_and_step(self):
        with two_switches() as game:
            game.to_title()
            game.press()
            self.assertEqual(game.wait_menu(), PLAY)
            seen = set()
            until = time.monotonic() + 3
            while time.monotonic() < until:
                seen.add(game.menu_row())
            self.assertEqual(seen, {PLAY}, "the highlight stays on Play for 3 s")
            for row in (HELP, ABOUT):
                game.press()
                game.wait(lambda: game.menu_row() == row, 5, "the highlight one entry on")
            game.press("Return")
            credits = game.wait_page()
            self.assertNotIn(credits, game.startup_pages, "the credits, not a help page")
            game.press("Return")
            game.wait_page_closed()
            self.assertEqual(game.wait_menu(other_than=ABOUT), PLAY, "back, on Play")

    def test_the_arrow_moves_by_steps_and_fires_along_its_angle(self):
        with two_switches() as game:
            angle = self.start_level(game)
            time.sleep(2)
            self.assertEqual(arrow_angle(game.grab()), angle, "still after 2 s")
            # Five steps clear of the ends, where a step can hardly be seen.
            if abs(angle) > 0.7:
                angle = sweep_up(game)
            angles = [angle]
            for _ in range(5):
                game.press()
                angles.append(game.wait(
                    lambda: (lambda a: a if a != angles[-1] else None)(arrow_angle(game.grab())),
                    5, "the arrow to move a step"))
                self.assertEqual(steady_angle(game), angles[-1], "one step per press")
            times = [swing_time(a) for a in angles]
            steps = [b - a for a, b in zip(times, times[1:])]
            direction = 1 if steps[0] > 0 else -1
            for step in steps:
                self.assertAlmostEqual(step * direction, STEP, delta=0.05, msg=angles)
            self.assertAlmostEqual((times[-1] - times[0]) * direction, 5 * STEP, delta=0.04,
                                   msg=angles)

            angle = sweep_up(game)
            self.assertLess(abs(angle), 0.3, "up, so the item meets no wall")
            frames = []
            self.assertTrue(shoot(game, frames=frames, press=lambda: game.press("Return")))
            path = [c for c in (item_in_flight(frames[0], f) for f in frames[1:]) if c]
            self.assertGreaterEqual(len(path), 3, "the item seen in flight")
            # The direction from the points in flight: where it comes to rest
            # is the place nearest the line, up to half a place aside.
            flying = [(x, y) for x, y in path if y >= LANDING_Y]
            self.assertGreaterEqual(len(flying), 2, "the item seen twice in flight: %r" % path)
            (x1, y1), (x2, y2) = flying[0], flying[-1]
            self.assertAlmostEqual(math.atan2(x2 - x1, y1 - y2), angle, delta=0.05,
                                   msg="flies along the arrow")
            # From the launcher along the arrow, and at rest under the first
            # row, on the place nearest to where the line meets that row.
            lx, ly = LAUNCH
            for x, y in path:
                resting = y < LANDING_Y
                self.assertAlmostEqual(x, lx + math.tan(angle) * (ly - y),
                                       delta=16 if resting else 8,
                                       msg="on the arrow's line: %r" % path)
            self.assertLess(path[-1][1], LANDING_Y, "seen where it came to rest")

    def test_a_press_in_flight_asks_and_the_question_steps(self):
        with two_switches() as game:
            self.start_level(game)
            loaded = launcher(game.grab())
            game.press("Return")
            game.wait(lambda: launcher(game.grab()) != loaded, 5, "the item leaving the launcher")
            game.press("Return")
            question = lambda: game.probe([QUESTION_FRAME, YES_PROBE, NO_PROBE])
            yes, no = [MENU_FRAME, LIT, harness.PLAIN], [MENU_FRAME, harness.PLAIN, LIT]
            game.wait(lambda: question() == yes, 5, "Escape? with Yes lit")
            time.sleep(1)
            self.assertEqual(question(), yes, "Yes stays lit")
            for lit in (no, yes, no):
                game.press()
                game.wait(lambda: question() == lit, 5, "the next entry lit")
            game.press("Return")  # No: the flight goes on
            empty = launcher(game.grab())
            game.wait(lambda: launcher(game.grab()) != empty, 30, "the next item on the launcher")
            self.assertTrue(level_screen(game))


class OneSwitchMoreInputsTest(unittest.TestCase):
    def test_return_and_a_right_click_act_as_space(self):
        for what in ("Return", "right click"):
            with self.subTest(what), harness.Run() as game:
                press = ((lambda: game.press("Return")) if what == "Return"
                         else (lambda: game.click(*AWAY, button=3)))
                game.to_title(press)
                press()
                self.assertIn(PLAY, game.walk_starts())
                game.pick(HELP, press=press)
                game.close_help_pages(press)
                game.wait_page_closed()
                self.assertIn(PLAY, game.walk_starts(other_than=HELP), "back in the main menu")
                game.pick(PLAY, press=press)
                game.wait(lambda: level_screen(game), 10, "the level screen")
                wait_aiming(game)
                self.assertTrue(shoot(game, press=press), "the shot flies and the level goes on")


if __name__ == "__main__":
    harness.main()
