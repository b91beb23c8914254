"""The share of one core the whole program takes at scale 1, 2 and 3, side
by side: the three scales run at once, each under its own private X server
of 2048 x 1536, and are measured over the very same seconds, while the
player aims on the level screen and on the first karaoke page while its
song plays; the median of several runs. Beside it, over the same intervals,
the share its main thread takes: the thread that draws and shows the
picture, whose figure the library's X and sound threads do not blur.

    python3 bench/scale_cpu.py --build build [--runs 5] [--interval 5]

The sound goes into ALSA's file device, as in the end-to-end tests.
"""

import contextlib
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.path.insert(0, HERE)
import gamescreens  # noqa: E402
import harness  # noqa: E402
import songscreens  # noqa: E402
from game_process import arguments, cpu_seconds  # noqa: E402
from test_scale import find_scaled, scaled_run  # noqa: E402

SCALES = (1, 2, 3)
DESKTOP = "2048x1536"  # room for the window at 3, 1920 x 1440
GOAL = 2.0  # points of a core above scale 1
FIGURES = ("all threads", "main thread")


def main_thread_seconds(pid):
    """Time on a core of the process's main thread, in seconds."""
    with open("/proc/%d/task/%d/schedstat" % (pid, pid)) as f:
        return int(f.read().split()[0]) / 1e9


def core_shares(games, seconds):
    """Percent of one core each game, and its main thread, take over the
    same next seconds."""
    pids = [game.proc.pid for game in games]
    before = [(cpu_seconds(pid), main_thread_seconds(pid)) for pid in pids]
    t0 = time.monotonic()
    time.sleep(seconds)
    after = [(cpu_seconds(pid), main_thread_seconds(pid)) for pid in pids]
    wall = time.monotonic() - t0
    return [{"all threads": 100.0 * (a1 - a0) / wall, "main thread": 100.0 * (m1 - m0) / wall}
            for (a0, m0), (a1, m1) in zip(before, after)]


def karaoke_to_level(game):
    songscreens.end_page(game)
    songscreens.leave_song_menu(game)
    gamescreens.enter_level(game)
    gamescreens.wait_aiming(game)


def measure_run(interval):
    """One run: the figures of each screen, for each scale."""
    figures = {scale: {} for scale in SCALES}
    with contextlib.ExitStack() as stack:
        games = []
        for scale in SCALES:
            game = stack.enter_context(scaled_run(scale, screen=DESKTOP))
            find_scaled(game, scale)
            games.append(game)
        for name, route, settle in (("karaoke page", songscreens.to_karaoke, 1.0),
                                    ("level, aiming", karaoke_to_level, 0.0)):
            for game in games:
                route(game)
            time.sleep(settle)  # the songs have started and the pages scroll
            for scale, shares in zip(SCALES, core_shares(games, interval)):
                figures[scale][name] = shares
    return figures


def main():
    args = arguments(__doc__)
    print("%d runs per scale, core shares over %.0f s" % (args.runs, args.interval))
    runs = {scale: [] for scale in SCALES}
    for _ in range(args.runs):
        figures = measure_run(args.interval)
        for scale in SCALES:
            runs[scale].append(figures[scale])
    for name in runs[1][0]:
        for figure in FIGURES:
            base = statistics.median(run[name][figure] for run in runs[1])
            print("\n%s, %s" % (name, figure))
            for scale in SCALES:
                values = [run[name][figure] for run in runs[scale]]
                median = statistics.median(values)
                verdict = ""
                if scale > 1:
                    verdict = "  %+.2f points" % (median - base)
                if scale > 1 and figure == "all threads":  # the goal is the program's
                    verdict += ", goal < %+g: %s" % (GOAL, "met" if median - base < GOAL
                                                     else "MISSED")
                print("  scale %d  median %6.2f %%  (min %.2f, max %.2f)%s" % (
                    scale, median, min(values), max(values), verdict))


if __name__ == "__main__":
    main()
