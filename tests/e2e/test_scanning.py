"""The ways one switch scans, in the real program: a pause on the first
entry, a rest after the loops, hold to scan, steps picked by a wait (in the
main menu and in a level), and the highlight's ring and time bar. Durations
are judged from the changes of the highlight the harness sees, with bounds
wide enough for a busy machine."""

import time
import unittest

import harness
from gamescreens import PLAY, arrow_angle, launcher, level_screen, steady_angle, sweep_up

HELP, ABOUT = 1, 2
QUIT = len(harness.MENU_ENTRIES) - 1
RING_YELLOW, BLACK = (255, 230, 0), (0, 0, 0)
# The left end of the bar of the time before the shot, under the launcher.
LAUNCH_BAR = (293, 434)


def changes(game, rows, timeout):
    """Watches the main menu's highlight until it has lit the given rows in
    that order, one after the other; returns when each was first seen."""
    seen = []
    last = [None]

    def next_change():
        row = game.menu_row()
        if row is not None and row != last[0]:
            last[0] = row
            want = rows[len(seen)]
            if row == want:
                seen.append(time.monotonic())
            elif seen:
                raise AssertionError("row %d lit after %r, not %d" % (row, rows[:len(seen)], want))
        return len(seen) == len(rows)
    game.wait(next_change, timeout, "the highlight on %r in turn" % (rows,), interval=0.005)
    return seen


def resting(game, menu=harness.MAIN_MENU):
    """The menu is on the screen with no entry lit."""
    colours = game.probe(menu.probes())
    return bool(colours) and colours[-1] == harness.FRAME and \
        all(c == harness.PLAIN for c in colours[:-1])


def opened_credits(test, game):
    credits = game.wait_page()
    test.assertNotIn(credits, game.startup_pages, "the credits, not a help page")


class AutoScanTest(unittest.TestCase):
    def test_the_first_entry_waits_longer(self):
        with harness.Run(args=["--firstpause=1500", "--scan=500"]) as game:
            game.to_main_menu()
            # From a wrap of the walk on: the first entry, the second, the third.
            wrap, second, third = changes(game, [QUIT, PLAY, HELP, ABOUT], 30)[1:]
            first_lit, second_lit = second - wrap, third - second
            self.assertTrue(1.7 <= first_lit <= 3.5, "the first entry lit %.2f s" % first_lit)
            self.assertTrue(0.3 <= second_lit <= 1.2, "the second lit %.2f s" % second_lit)
            self.assertGreater(first_lit - second_lit, 1.0)

    def test_after_the_loops_the_menu_rests_until_a_press(self):
        with harness.Run(args=["--loops=1"]) as game:
            game.to_main_menu()
            game.wait(lambda: resting(game), 20, "the menu with no entry lit")
            until = time.monotonic() + 3
            while time.monotonic() < until:
                self.assertTrue(resting(game), "no entry lit for 3 s")
            game.press()
            self.assertEqual(game.wait_menu(), PLAY, "the press lights the first entry")
            # It opened nothing: the walk goes on in the main menu.
            changes(game, [HELP, ABOUT], 10)


class HoldScanTest(unittest.TestCase):
    def test_holding_walks_and_letting_go_picks(self):
        # A step of a second leaves the harness time to let go on the entry.
        with harness.Run(args=["--scanning=hold", "--scan=1000"]) as game:
            game.to_title()
            game.press()
            self.assertEqual(game.wait_menu(), PLAY)
            seen = set()
            until = time.monotonic() + 2
            while time.monotonic() < until:
                seen.add(game.menu_row())
            self.assertEqual(seen, {PLAY}, "the highlight stays on Play for 2 s")
            game.key_down()
            try:
                changes(game, [HELP, ABOUT], 10)
            finally:
                game.key_up()
            opened_credits(self, game)


class StepScanTest(unittest.TestCase):
    def test_presses_step_and_a_wait_picks(self):
        with harness.Run(args=["--scanning=step", "--autopick=2000"]) as game:
            game.to_title()
            game.press()
            last_press = game.step_to(ABOUT)
            # About stays lit until the wait is over, then the credits open.
            game.wait(lambda: game.menu_row() != ABOUT, 15, "the pick")
            picked = time.monotonic() - last_press
            opened_credits(self, game)
            self.assertTrue(1.8 <= picked <= 6.0, "picked %.2f s after the last press" % picked)

    def test_in_a_level_presses_step_the_arrow_and_a_wait_fires(self):
        with harness.Run(args=["--scanning=step", "--highlight"]) as game:
            game.to_main_menu()  # Play, lit first, is picked after 3 s
            game.wait(lambda: level_screen(game), 15, "the level screen")
            # The bar by the launcher: the turn is aimed.
            game.wait(lambda: game.probe([LAUNCH_BAR]) == [RING_YELLOW], 10, "the time bar")
            # Brought up by a sweep, the arrow is clear of the ends, where a
            # step hardly shows.
            angles = [sweep_up(game)]
            loaded = launcher(game.grab())
            for _ in range(3):
                pressed = game.press()
                angles.append(game.wait(
                    lambda: (lambda a: a if a not in (None, angles[-1]) else None)(
                        arrow_angle(game.grab())), 5, "the arrow a step on"))
                self.assertEqual(steady_angle(game), angles[-1], "one step a press")
            game.wait(lambda: launcher(game.grab()) != loaded, 15, "the shot")
            fired = time.monotonic() - pressed
            self.assertTrue(2.6 <= fired <= 7.0, "fired %.2f s after the last press" % fired)


class HighlightTest(unittest.TestCase):
    def test_the_ring_and_the_shrinking_bar(self):
        with harness.Run(args=["--highlight", "--scan=3000"]) as game:
            game.to_main_menu()

            def look():
                """The lit row, the ring's pixels left of it and of the
                others, and the length of the bar in it."""
                row = game.menu_row()
                if row is None:
                    return None
                shot = game.grab()
                mid = harness.row_top(row) + 7
                ring = [shot.pixel(harness.BOX_LEFT - d, mid) for d in range(1, 8)]
                others = [shot.pixel(harness.BOX_LEFT - 3, harness.row_top(r) + 7)
                          for r in range(harness.MENU_ROWS) if r != row]
                bar_y = harness.row_top(row) + 12
                length = 0
                while shot.pixel(harness.BOX_LEFT + 3 + length, bar_y) == RING_YELLOW:
                    length += 1
                return row, ring, others, length

            first = game.wait(lambda: (lambda l: l if l and l[3] > 0 else None)(look()), 10,
                              "the menu with its bar")
            row, ring, others, length = first
            self.assertEqual(ring, [BLACK] + [RING_YELLOW] * 4 + [BLACK, harness.FRAME])
            self.assertEqual(set(others), {harness.FRAME}, "no ring around the others")
            later = game.wait(lambda: (lambda l: l if l and l[0] == row and l[3] < length
                                       else None)(look()), 5, "the bar to shrink")
            self.assertGreater(later[3], 0)


if __name__ == "__main__":
    harness.main()
