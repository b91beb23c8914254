"""Soak: the scripted player plays game after game in the real program for
a long while, and the program's resident memory is sampled all along; it
should stay flat.

    python3 bench/soak.py --build build [--minutes 10] [--every 5]

The player fires quick shots as soon as each turn's item is loaded (so no
shot bursts), closes the message boxes between levels and after a game, and
starts the next game from the main menu. Printed: the resident memory (VmRSS)
once the first level is under way, then once a minute, and at the end, with
the games, levels and shots played; then the growth from the first minute
to the end.
"""

import argparse
import os
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402
from gamescreens import (PLAY, level_screen, message_shown, screen_after_level, shoot,  # noqa: E402
                         wait_aiming)


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for process %d" % pid)


class Sampler(threading.Thread):
    """Reads the game's resident memory every `every` seconds."""

    def __init__(self, pid, every):
        super().__init__(daemon=True)
        self.pid, self.every = pid, every
        self.samples = []  # (seconds since start, KiB)
        self.started = time.monotonic()
        self.done = threading.Event()

    def run(self):
        while not self.done.is_set():
            try:
                self.samples.append((time.monotonic() - self.started, resident_kib(self.pid)))
            except (OSError, RuntimeError):
                return
            self.done.wait(self.every)


def close_message(game):
    """Closes the message box on the screen with space; presses again if a
    press came before the box looked at the key."""
    for _ in range(3):
        game.press()
        try:
            harness.wait_until(lambda: not message_shown(game.grab()), 5, "the box to close")
            return
        except harness.Timeout:
            pass
    raise harness.Timeout("a message box stays")


def next_screen(game):
    """After a level ended: "message", "page" (the best scores after a game
    that scored), "menu" or "level" (aiming again)."""
    return game.wait(lambda: screen_after_level(game, game.grab()), 30,
                     "a message box, a page, the main menu or the level")


def soak(game, seconds, every):
    counts = {"games": 0, "levels": 0, "shots": 0}
    game.to_main_menu()
    sampler = None
    deadline = time.monotonic() + seconds
    screen = "menu"
    while time.monotonic() < deadline:
        if screen == "menu":
            game.pick(PLAY)
            game.wait(lambda: level_screen(game), 10, "the level screen")
            counts["games"] += 1
            screen = "level"
        if screen == "level":
            wait_aiming(game)
            counts["levels"] += 1
            if sampler is None:
                sampler = Sampler(game.proc.pid, every)
                sampler.start()
            while shoot(game) and time.monotonic() < deadline:
                counts["shots"] += 1
            counts["shots"] += 1
        screen = next_screen(game)
        while screen in ("message", "page"):
            if screen == "message":
                close_message(game)
            else:
                game.press()
                game.wait_page_closed()
            screen = next_screen(game)
    sampler.done.set()
    sampler.join()
    sampler.samples.append((time.monotonic() - sampler.started, resident_kib(game.proc.pid)))
    return sampler.samples, counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="the CMake build folder")
    parser.add_argument("--minutes", type=float, default=10.0)
    parser.add_argument("--every", type=float, default=5.0, help="seconds between samples")
    args = parser.parse_args()
    harness.use_build(args.build)

    with harness.Run() as game:
        samples, counts = soak(game, args.minutes * 60, args.every)

    print("%g minutes: %d games, %d levels, %d shots" % (
        args.minutes, counts["games"], counts["levels"], counts["shots"]))
    print("  time      VmRSS")
    shown = [samples[0]]
    for minute in range(1, int(samples[-1][0] // 60) + 1):
        shown.append(min(samples, key=lambda s: abs(s[0] - 60 * minute)))
    if shown[-1] is not samples[-1]:
        shown.append(samples[-1])
    for t, kib in shown:
        print("  %5.0f s  %7d KiB" % (t, kib))
    first_minute = min(samples, key=lambda s: abs(s[0] - 60))
    print("start %d KiB, end %d KiB; from the first minute on %+d KiB; lowest %d, highest %d KiB"
          % (samples[0][1], samples[-1][1], samples[-1][1] - first_minute[1],
             min(k for _, k in samples), max(k for _, k in samples)))


if __name__ == "__main__":
    main()
