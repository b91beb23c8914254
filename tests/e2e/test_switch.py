"""Playing with one switch: left clicks alone, away from every button, take
the player from the start-up help pages to a shot in a level; the scan
setting paces the menus; scanning cues make a walking menu audible; the pace
setting slows the arrow's swing."""

import math
import os
import signal
import time
import unittest

import harness
from gamescreens import (PLAY, arrow_angle, launcher, level_screen, shoot, start_level,
                         wait_aiming)

HELP, QUIT = 1, harness.MENU_ENTRIES.index("Quit")
AWAY = (600, 20)  # a window pixel with no button and no menu entry under it

def swing_speed(samples):
    """The angular frequency (rad/s) of the sine that fits the (time, angle)
    samples best, by least squares over a grid of frequencies."""
    t0 = samples[0][0]
    points = [(t - t0, a) for t, a in samples]
    best = None
    for step in range(20, 400):
        w = step / 100.0
        # Fit a sin(wt) + b cos(wt) + c, solved by the normal equations.
        rows = [(math.sin(w * t), math.cos(w * t), 1.0, a) for t, a in points]
        m = [[sum(r[i] * r[j] for r in rows) for j in range(3)] for i in range(3)]
        v = [sum(r[i] * r[3] for r in rows) for i in range(3)]
        coef = solve3(m, v)
        if coef is None:
            continue
        error = sum((a - (coef[0] * s + coef[1] * c + coef[2])) ** 2 for s, c, _, a in rows)
        if best is None or error < best[0]:
            best = (error, w)
    return best[1]


def solve3(m, v):
    """x with m x = v for a 3 x 3 system (Cramer's rule); None if singular."""
    def det(a):
        return (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
                - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
                + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]))
    d = det(m)
    if abs(d) < 1e-9:
        return None
    out = []
    for k in range(3):
        mk = [[v[i] if j == k else m[i][j] for j in range(3)] for i in range(3)]
        out.append(det(mk) / d)
    return out


def settings(text):
    return lambda home: home.write_settings(text)


class SwitchTest(unittest.TestCase):
    def test_left_clicks_alone_play_the_game(self):
        with harness.Run() as game:
            click = lambda: game.click(*AWAY)
            game.find_window()
            first = game.wait_page(timeout=30)
            click()
            game.wait_page(other_than=first)
            click()
            game.wait_title()
            click()
            self.assertIn(0, game.walk_starts())

            game.pick(HELP, press=click)
            first = game.wait_page()
            click()
            game.wait_page(other_than=first)
            click()
            game.wait_page_closed()
            self.assertIn(0, game.walk_starts(), "back in the main menu")

            game.pick(PLAY, press=click)
            game.wait(lambda: level_screen(game), 10, "the level screen")
            game.wait(lambda: arrow_angle(game.grab()) is not None, 10, "the arrow")
            loaded = launcher(game.grab())
            click()
            game.wait(lambda: launcher(game.grab()) != loaded, 5, "the item leaving the launcher")

    def test_a_press_while_the_game_is_held_up_counts(self):
        """A press made and released while the game cannot run (a busy
        machine; a switch interface's tap shorter than a poll) is not lost:
        it fires the shot once the game runs again."""
        with harness.Run() as game:
            start_level(game)
            cases = [("space", game.press), ("left click", lambda: game.click(*AWAY))]
            for what, press in cases:
                def held_up():
                    os.kill(game.proc.pid, signal.SIGSTOP)
                    try:
                        press()
                    finally:
                        os.kill(game.proc.pid, signal.SIGCONT)
                with self.subTest(what):
                    wait_aiming(game)
                    self.assertTrue(shoot(game, press=held_up), "the level goes on")

    def test_scan_sets_the_menus_step(self):
        with harness.Run(home_setup=settings("scan = 1000\n")) as game:
            game.to_main_menu()
            changes = []  # the time of each change of the highlight
            last = [game.menu_row()]

            def stepped():
                row = game.menu_row()
                if row is not None and row != last[0]:
                    changes.append(time.monotonic())
                    last[0] = row
                return len(changes) >= 5
            game.wait(stepped, 20, "five steps of the highlight", interval=0.05)
        steps = sorted(b - a for a, b in zip(changes, changes[1:]))
        median = steps[len(steps) // 2]
        # The menu counts its 10 ms polls, and a busy machine stretches each
        # poll's sleep: a step is never shorter than the setting, and stays
        # well short of twice it (the default, 500 ms, or a setting read
        # twice over would fail one bound or the other).
        self.assertGreater(median, 0.9, "each entry stays lit about a second")
        self.assertLess(median, 1.9, "each entry stays lit about a second")

    def test_cues_make_the_walking_menu_heard(self):
        cases = [("cues = 1: a tick at each step", "cues = 1\n", True),
                 ("the default: silence", "", False)]
        for what, extra, heard in cases:
            with self.subTest(what):
                setup = settings("sound = 128\nmidi = 0\n" + extra)
                with harness.Run(home_setup=setup) as game:
                    game.to_main_menu()
                    game.pick(QUIT)  # the highlight walks over every entry first
                    self.assertEqual(game.wait_exit(10), 0)
                    sound = game.sound()
                self.assertGreater(sound.seconds(), 1.0, "the sound was caught at all")
                if heard:
                    self.assertGreater(sound.peak(), 1000, "the cues are heard")
                    self.assertGreater(sound.loud_seconds(), 0.0)
                else:
                    self.assertLessEqual(sound.peak(), 16, "not a sound")

    def test_pace_slows_the_arrow(self):
        speeds = {}
        for pace in (100, 50):
            with harness.Run(home_setup=settings("pace = %d\n" % pace)) as game:
                game.to_main_menu()
                game.pick(PLAY)
                game.wait(lambda: level_screen(game), 10, "the level screen")
                samples = []

                def watched():
                    angle = arrow_angle(game.grab())
                    if angle is not None:
                        samples.append((time.monotonic(), angle))
                    return len(samples) >= 10 and samples[-1][0] - samples[0][0] >= 7.0
                game.wait(watched, 30, "seven seconds of the arrow", interval=0.05)
            speeds[pace] = swing_speed(samples)
        # Sober, the arrow swings at 1.5 rad/s of its clock at full pace.
        ratio = speeds[50] / speeds[100]
        self.assertGreater(ratio, 0.4, "half the speed: %s" % speeds)
        self.assertLess(ratio, 0.6, "half the speed: %s" % speeds)


if __name__ == "__main__":
    harness.main()
