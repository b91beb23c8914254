"""The game ends with the session. SIGTERM, SIGINT and SIGHUP end it from
any screen within a second, through its own shut-down (the settings saved,
replaced whole), with 128 + the signal's number. A display that goes away
(the X server ended, alone or after the window manager) ends it within two
seconds with status 5 and one line, the settings saved all the same. A
logout, the signal and the server's end at once, ends it within two seconds.
After every run the settings file is the old one or the new one, never a
part, and no temporary file is left beside it; a game under way when the
run ends is kept in the best scores.

Each case runs ten times (the race it guards against is one of timing).
The runs are independent, each with its own X server and home, and several
go at once to keep the file short. A run that is not gone in its time is
run again, twice at most, since a busy machine can stall any one run; a
run that never ends fails at once."""

import concurrent.futures
import os
import signal
import statistics
import subprocess
import sys
import time
import unittest

import harness
import songscreens as songs
from gamescreens import enter_level, removal
from test_fullscreen import wait_window

# The player's file: a line of their own and a key, no volumes. The
# shut-down's save writes the volumes into it; the player's lines stay.
SETTINGS = "# mine\nscan = 500\n"
SAVED = {"scan": "500", "sound": "128", "midi": "128"}
GONE_LINE = "orbitpub: the display is gone: quitting"
LIBRARY_SIGNAL_LINE = "Shutting down Allegro"
RUNS = 10
WORKERS = 3
SLOW_AGAIN = 2  # how often a run over its time is run again
DISPLAY_LOST = 5
# A run ended by a signal: 128 + its number.
TERM, INT, HUP = (128 + number for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP))


# --- the places, each reached as quickly as a player can --------------------

def at_title(game):
    """Launch to the title. A press as soon as the window shows cuts the
    wait before the first help page short; a help page only closes on a
    press that begins while it is up, so whatever the early press met, each
    page that comes is closed in turn."""
    game.find_window()
    game.press()
    closed = None

    def next_screen():
        if game.probe([harness.TITLE_PROBE]) == [harness.TITLE_SHIRT]:
            return "title"
        if game.page_shown() and game.page_text() != closed:
            return "page"
        return None
    while game.wait(next_screen, 30, "a help page or the title") == "page":
        closed = game.wait_page(other_than=closed)
        game.press()


def in_main_menu(game):
    at_title(game)
    game.press()
    game.wait_menu()


def in_level(game):
    in_main_menu(game)
    enter_level(game)


def in_karaoke(game):
    in_main_menu(game)
    game.pick(songs.SONG_AND_MUSIC)
    songs.wait_menu(game)
    behind = songs.background(game)
    songs.pick(game, songs.KARAOKE_FIRST)
    game.wait(lambda: songs.karaoke_running(game, behind), 20, "the karaoke page")


def on_a_help_page_in_full_screen(game):
    """The library shows its pointer on a page, drawn on the scaled picture."""
    wait_window(game, "fullscreen")
    game.press()
    game.wait_page()


def window_shown(game):
    game.find_window()


def after_a_scoring_shot(game):
    """A level with points on the board: the game is under way."""
    removal(game)


# --- how the run is ended ------------------------------------------------------

def send(number):
    def end(game, server, wm):
        game.proc.send_signal(number)
    return end


def end_server(game, server, wm):
    server.proc.kill()


def logout(game, server, wm):
    game.proc.send_signal(signal.SIGTERM)
    server.proc.kill()


def session_ends(game, server, wm):
    """The window manager exits first, then the X server."""
    wm.terminate()
    wm.wait(10)
    server.proc.kill()


def start_window_manager(game):
    """openbox on the run's server, once it manages the screen: a window
    mapped before it has set up may never be managed."""
    wm = subprocess.Popen(["openbox"], env=dict(game.env, DISPLAY=game.display),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    root = lambda: game._x(["xprop", "-root", "_NET_WORKAREA"]).stdout
    harness.wait_until(lambda: b" = " in root(), 20, "openbox to manage the screen")
    return wm


class Case:
    """One way to end the game at one place: the statuses it may give, the
    time it must be gone in, whether the settings must be the new copy (the
    shut-down reached its save) and whether the game's line is said."""

    def __init__(self, name, place, end, statuses, within, saved=True, line=False,
                 runs=RUNS, wm=False, kept=False, args=(), screen="1024x768"):
        self.name, self.place, self.end = name, place, end
        self.statuses, self.within, self.saved, self.line = statuses, within, saved, line
        self.runs, self.wm, self.kept = runs, wm, kept
        self.args, self.screen = args, screen  # the command line's options, the X screen


CASES = [
    Case("SIGTERM at the title", at_title, send(signal.SIGTERM), {TERM}, 1.0),
    Case("SIGTERM in the main menu", in_main_menu, send(signal.SIGTERM), {TERM}, 1.0),
    Case("SIGTERM in a level", in_level, send(signal.SIGTERM), {TERM}, 1.0),
    Case("SIGTERM in the karaoke page", in_karaoke, send(signal.SIGTERM), {TERM}, 1.0),
    Case("SIGTERM on a help page in full screen", on_a_help_page_in_full_screen,
         send(signal.SIGTERM), {TERM}, 1.0, args=["--fullscreen"], screen="1920x1080"),
    Case("SIGINT in the main menu", in_main_menu, send(signal.SIGINT),
         {INT}, 1.0, runs=3),
    Case("SIGHUP in the main menu", in_main_menu, send(signal.SIGHUP),
         {HUP}, 1.0, runs=3),
    Case("server ended at the title", at_title, end_server, {DISPLAY_LOST}, 2.0, line=True),
    Case("server ended in the main menu", in_main_menu, end_server, {DISPLAY_LOST}, 2.0,
         line=True),
    Case("server ended in a level", in_level, end_server, {DISPLAY_LOST}, 2.0, line=True),
    Case("server ended in the karaoke page", in_karaoke, end_server, {DISPLAY_LOST}, 2.0,
         line=True),
    # The game may still be loading when its window shows: then it has
    # nothing to save yet.
    Case("SIGTERM and the server's end at once, as the window shows", window_shown, logout,
         {TERM, DISPLAY_LOST}, 2.0, saved=False),
    Case("window manager, then server, end at the title", at_title, session_ends,
         {DISPLAY_LOST}, 2.0, line=True, runs=3, wm=True),
    Case("SIGTERM in a game with points", after_a_scoring_shot, send(signal.SIGTERM), {TERM},
         1.0, runs=1, kept=True),
    Case("server ended in a game with points", after_a_scoring_shot, end_server,
         {DISPLAY_LOST}, 2.0, line=True, runs=1, kept=True),
]


def settings_copy(home):
    """"old" or "new" for a whole settings file; anything else says what
    is wrong."""
    with open(home.settings_path) as f:
        text = f.read()
    if text == SETTINGS:
        return "old"
    if "# mine\n" in text and home.settings() == SAVED:
        return "new"
    return "neither the old nor the new file: %r" % text


def scores_kept(home):
    path = os.path.join(home.dir, ".local", "share", "orbitpub", "scores")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return f.read().splitlines()[1:]


def run_once(case):
    """One run of a case; returns what the checks need."""
    run = harness.Run(start=False, home_setup=lambda home: home.write_settings(SETTINGS),
                      args=case.args, screen=case.screen)
    with run as game:
        wm = start_window_manager(game) if case.wm else None
        try:
            game.start()
            case.place(game)
            began = time.monotonic()
            case.end(game, run.server, wm)
            status = game.wait_exit(10)
            took = time.monotonic() - began
        finally:
            if wm:
                harness.stop_process(wm)
        with open(game.err_path, errors="replace") as f:
            stderr = f.read()
        return {"status": status, "took": took, "stderr": stderr,
                "files": sorted(os.listdir(game.home.config_folder)),
                "copy": settings_copy(game.home), "scores": scores_kept(game.home)}


class SignalTest(unittest.TestCase):
    def test_the_game_ends_promptly_and_cleanly(self):
        runs = [case for case in CASES for _ in range(case.runs)]
        with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
            futures = [(case, pool.submit(run_once, case)) for case in runs]
            results = {}
            for case, future in futures:
                results.setdefault(case.name, []).append(future)
        report = ["%-62s %5s %5s %5s  %s" % ("case (seconds to end)", "min", "med", "max",
                                             "statuses")]
        for case in CASES:
            with self.subTest(case.name):
                outcomes = [self.again_when_slow(case, f.result()) for f in results[case.name]]
                times = [o["took"] for o in outcomes]
                statuses = sorted({o["status"] for o in outcomes})
                report.append("%-62s %5.2f %5.2f %5.2f  %s" % (
                    case.name, min(times), statistics.median(times), max(times), statuses))
                for o in outcomes:
                    self.check(case, o)
        sys.stderr.write("\n" + "\n".join(report) + "\n")

    def again_when_slow(self, case, outcome):
        """A run held up past its time is run again, up to twice more: a
        busy machine may stall any one run, while a way of ending that is
        slow is slow every time."""
        for _ in range(SLOW_AGAIN):
            if outcome["took"] < case.within or outcome["status"] not in case.statuses:
                break
            sys.stderr.write("%s: %.2f s, run again\n" % (case.name, outcome["took"]))
            outcome = run_once(case)
        return outcome

    def check(self, case, o):
        self.assertIn(o["status"], case.statuses, o["stderr"])
        self.assertLess(o["took"], case.within, "gone within %.1f s" % case.within)
        # The lock file, which every save takes and none replaces, stays.
        self.assertEqual([f for f in o["files"] if f != "orbitpub.cfg.lock"], ["orbitpub.cfg"],
                         "no temporary file beside the settings")
        self.assertIn(o["copy"], ("new",) if case.saved else ("old", "new"))
        self.assertNotIn(LIBRARY_SIGNAL_LINE, o["stderr"], "the library's handler replaced")
        self.assertNotIn("XIO", o["stderr"], "Xlib's handler replaced")
        if case.line:
            self.assertEqual(o["stderr"].count(GONE_LINE), 1, o["stderr"])
        if case.kept:
            self.assertEqual(len(o["scores"]), 1, "the game kept in the best scores")


if __name__ == "__main__":
    harness.main()
