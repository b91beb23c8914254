"""The Switch Settings screen on the real program, worked with the one switch
alone: the main menu's seventh entry of nine opens it; "Scan time", "1 s"
and "Keep" save scan = 1000 while the game runs, and the main menu then
walks at a second an entry; "Switches" (one becomes two) and no press: the
old setting comes back by itself 15 s later, "Setting undone" is shown and
the file never says switches = 2; lock = 1 hides the entry; with speech the
screen's entries are heard with their values; a read-only settings file or
folder: the change lasts for the run and a line on the screen says it was
not saved."""

import os
import time
import unittest

import harness
from test_bad_input import readable_copy
from test_speech import phrase_indices, voice_samples, wait_spoken

SWITCH_SETTINGS = harness.MENU_ENTRIES.index("Switch Settings")
QUIT = harness.MENU_ENTRIES.index("Quit")

# The screen's menu at (200, 100); a range's list has a title row, so its
# entries start two rows lower; "Keep this setting?" is a box across the
# screen from y 90 with its menu at (255, 191) under it.
SETTINGS_MENU = harness.Menu(200, 100, [
    "Scan time 0.5 s", "Switches: one", "Scanning: auto", "Speech: off", "Pace 100 %",
    "Cues: off", "Highlight: normal", "Switch timing", "Return"])
SCAN_TIME, SWITCHES, RETURN = 0, 1, 8
SCAN_LIST = harness.Menu(200, 100 + 2 * harness.ROW_PITCH, [
    "0.25 s", "0.5 s", "0.75 s", "1 s", "1.5 s", "2 s", "3 s", "5 s", "Return"])
ONE_SECOND = 3
QUESTION = harness.Menu(255, 191, ["Undo", "Keep"])
UNDO, KEEP = 0, 1
# The line under the screen's menu ("Setting undone", "Not saved, ..."): a
# light box from y 350, at least 140 pixels wide, centred.
NOTICE_PROBES, NOTICE_GREY = [(254, 353), (386, 353)], (200, 200, 200)

QUIET = "sound = 128\nmidi = 0\n"


def notice_shown(game):
    return game.probe(NOTICE_PROBES) == [NOTICE_GREY] * 2


def open_switch_settings(game):
    game.to_main_menu()
    game.pick(SWITCH_SETTINGS)
    return game.walk_starts(menu=SETTINGS_MENU)


def keep_one_second(game):
    """From the screen's menu: "Scan time", "1 s", then "Keep", worked as
    a one-switch player works them."""
    game.pick(SCAN_TIME, menu=SETTINGS_MENU)
    game.walk_starts(menu=SCAN_LIST)
    game.pick(ONE_SECOND, menu=SCAN_LIST)
    game.walk_starts(menu=QUESTION)
    game.pick(KEEP, menu=QUESTION)


def step_times(game, menu, steps, timeout=30):
    """How long the walk of the menu stays on each entry: the times between
    the first `steps` + 1 changes of the highlight seen."""
    seen = []
    deadline = time.monotonic() + timeout
    while len(seen) < steps + 1 and time.monotonic() < deadline:
        row = game.menu_row(menu)
        if row is not None and (not seen or seen[-1][1] != row):
            seen.append((time.monotonic(), row))
        time.sleep(0.01)
    return [b[0] - a[0] for a, b in zip(seen, seen[1:])]


def median(values):
    return sorted(values)[len(values) // 2]


class SwitchSettingsTest(unittest.TestCase):
    def test_scan_time_changed_kept_and_saved_at_once(self):
        with harness.Run(home_setup=lambda home: home.write_settings(QUIET)) as game:
            game.to_main_menu()
            # A one-switch player at the default scan time, each press made
            # as the entry lights: from the main menu to the setting saved.
            began = time.monotonic()
            game.pick(SWITCH_SETTINGS)
            game.walk_starts(menu=SETTINGS_MENU)
            keep_one_second(game)
            game.wait(lambda: os.path.exists(game.home.settings_path) and
                      game.home.settings().get("scan") == "1000", 10,
                      "scan = 1000 in the settings file")
            print("\nscan time changed and kept in %.1f s" % (time.monotonic() - began))
            self.assertEqual(game.home.settings().get("midi"), "0", "the other lines kept")

            game.walk_starts(menu=SETTINGS_MENU)
            game.pick(RETURN, timeout=30, menu=SETTINGS_MENU)
            game.walk_starts()
            steps = step_times(game, harness.MAIN_MENU, 4)
            self.assertEqual(len(steps), 4, "the main menu walks")
            self.assertGreater(median(steps), 0.85, "each entry lit about 1 s: %r" % steps)
            self.assertLess(median(steps), 1.3, "each entry lit about 1 s: %r" % steps)
            game.pick(QUIT, timeout=30)
            self.assertEqual(game.wait_exit(10), 0)
            self.assertEqual(game.stderr_lines(), [])
            self.assertEqual(game.home.settings().get("scan"), "1000")

    def test_two_switches_with_one_are_undone_by_themselves(self):
        with harness.Run(home_setup=lambda home: home.write_settings(QUIET)) as game:
            open_switch_settings(game)
            game.pick(SWITCHES, menu=SETTINGS_MENU)
            # Two switches: the highlight stands on "Undo" and the one
            # switch (space, switch 1) cannot pick.
            self.assertEqual(game.wait_menu(menu=QUESTION), UNDO)
            asked = time.monotonic()
            game.wait(lambda: game.menu_row(SETTINGS_MENU) is not None, 25,
                      "the screen's menu back")
            undone = time.monotonic() - asked
            self.assertTrue(notice_shown(game), '"Setting undone" under the menu')
            rows = {game.wait_menu(menu=SETTINGS_MENU)}
            game.wait(lambda: rows.add(game.menu_row(SETTINGS_MENU)) or len(rows - {None}) > 1,
                      5, "the highlight walking by itself")
            self.assertGreater(undone, 14.0)
            self.assertLess(undone, 20.0)
            self.assertNotIn("switches", game.home.settings())
            game.pick(RETURN, timeout=30, menu=SETTINGS_MENU)
            game.walk_starts()
            game.pick(QUIT, timeout=30)
            self.assertEqual(game.wait_exit(10), 0)
            self.assertNotIn("switches", game.home.settings())

    def test_a_carers_lock_hides_the_screen(self):
        locked = harness.Menu(harness.MENU_X, harness.MENU_Y,
                              [e for e in harness.MENU_ENTRIES if e != "Switch Settings"])
        ninth_row = [(harness.MENU_X + 18, harness.MENU_Y + 17 + 8 * harness.ROW_PITCH)]
        with harness.Run(home_setup=lambda home: home.write_settings(QUIET + "lock = 1\n")) as game:
            game.to_title()
            game.press()
            game.walk_starts(menu=locked)
            self.assertNotIn(game.probe(ninth_row)[0], (harness.PLAIN, harness.SELECTED),
                             "eight entries")
            # The walk from "Best Scores" (seventh) to "Quit" (eighth).
            game.pick(len(locked.entries) - 1, timeout=30, menu=locked)
            self.assertEqual(game.wait_exit(10), 0)
            self.assertEqual(game.home.settings().get("lock"), "1")

    def test_the_screens_entries_are_heard_with_their_values(self):
        samples = voice_samples()
        scan_time, zero, point, five, seconds, one_switch = phrase_indices(
            "Scan time", "zero", "point", "five", "seconds", "Switches: one")
        spoken = "sound = 255\nmidi = 0\ncues = 0\nspeech = 1\n"
        with harness.Run(home_setup=lambda home: home.write_settings(spoken)) as game:
            game.to_main_menu()
            start = len(game.sound().samples)
            game.pick(SWITCH_SETTINGS, timeout=40)
            wait_spoken(game, start, samples, (scan_time, zero, point, five, seconds),
                        '"Scan time 0.5 s"', timeout=20)
            wait_spoken(game, start, samples, (one_switch,), '"Switches: one"', timeout=20)
            self.assertEqual(game.stderr_lines(), [])


class NotSavedTest(unittest.TestCase):
    def test_a_read_only_file_or_folder_keeps_the_change_for_the_run(self):
        def read_only(file_mode, folder_mode):
            def setup(home):
                home.write_settings(QUIET)
                os.chmod(home.settings_path, file_mode)
                os.chmod(home.config_folder, folder_mode)
                for folder in (home.dir, os.path.dirname(home.config_folder)):
                    os.chmod(folder, 0o777)  # the sound capture, the libraries' own settings
            return setup

        # The other side open to all, so that only the one thing stops a save.
        cases = [("the settings file read-only", read_only(0o444, 0o777), "is read-only"),
                 ("the settings folder read-only", read_only(0o666, 0o555), "cannot be saved in")]
        for what, setup, line in cases:
            with self.subTest(what):
                where = {}
                if os.geteuid() == 0:
                    folder = readable_copy(self)
                    where = {"program_dir": folder, "cwd": folder}
                with harness.Run(home_setup=setup, start=False, **where) as game:
                    if os.geteuid() == 0:
                        # root writes anywhere: play as nobody, as a player would.
                        game.command[:0] = ["setpriv", "--reuid=65534", "--regid=65534",
                                            "--clear-groups"]
                    game.start()
                    open_switch_settings(game)
                    keep_one_second(game)
                    game.wait(lambda: notice_shown(game), 10, "the line that says not saved")
                    # The new scan time works the screen for this run.
                    steps = step_times(game, SETTINGS_MENU, 3)
                    self.assertGreater(median(steps), 0.85, steps)
                    game.pick(RETURN, timeout=30, menu=SETTINGS_MENU)
                    game.walk_starts()
                    game.pick(QUIT, timeout=30)
                    self.assertEqual(game.wait_exit(10), 0)
                    said = game.stderr_lines()
                    self.assertEqual(len(said), 1, said)
                    self.assertIn(line, said[0])
                    with open(game.home.settings_path) as f:
                        self.assertEqual(f.read(), QUIET)


if __name__ == "__main__":
    harness.main()
