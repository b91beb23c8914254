"""The best scores as the player meets them: a game lost on level 1 leads
from "Game Over" to the "Best Scores" page with its entry lit and a file that
holds it; a second game adds a second entry; "Best Scores" in the main menu
shows both. A game left with the escape key is kept without a word. A data folder that cannot be written gives one line and the
game plays on; a damaged table is set aside as scores.bad beside a new one."""

import os
import unittest

import harness
from gamescreens import enter_level, lose_game, removal, wait_aiming
from test_bad_input import readable_copy

BEST_SCORES = harness.MENU_ENTRIES.index("Best Scores")
QUIT = harness.MENU_ENTRIES.index("Quit")

# The page's table: row r's left margin, inside the text box, is brass when
# that game is lit and pale green otherwise; its text lies further right.
PALE, BRASS = (221, 255, 221), (217, 164, 65)


def row_margin(row):
    return (125, 136 + row * 19)


def row_text(row):
    return (140, 134 + row * 19, 380, 14)


def data_folder(home):
    return os.path.join(home.dir, ".local", "share", "orbitpub")


def table(home):
    """The games in the player's table file, each (points, levels, date,
    time, pace, switches); fails on a file that is no table."""
    with open(os.path.join(data_folder(home), "scores")) as f:
        lines = f.read().split("\n")
    assert lines[0] == "orbitpub scores 1" and lines[-1] == "", lines
    return [tuple(line.split(" ")) for line in lines[1:-1]]


class BestScoresTest(unittest.TestCase):
    def test_two_games_reach_the_table_and_the_menu_shows_both(self):
        with harness.Run() as game:
            game.to_main_menu()
            lit = []
            for number in (1, 2):
                # A game lost without a point (no group ever removed, as
                # quick shots may) gets no page and is not kept: played again.
                for _ in range(5):
                    enter_level(game)
                    wait_aiming(game)
                    if lose_game(game) == "page":
                        break
                    saved = os.path.exists(os.path.join(data_folder(game.home), "scores"))
                    self.assertEqual(len(table(game.home)) if saved else 0, number - 1,
                                     "a game of no points is not kept")
                else:
                    self.fail("five games in a row without a point")
                game.wait_page()
                shot = game.grab()
                games = table(game.home)
                self.assertEqual(len(games), number, games)
                rows = [r for r in range(10) if shot.pixel(*row_margin(r)) == BRASS]
                self.assertEqual(len(rows), 1, "one game lit")
                lit.append(games[rows[0]])
                if number == 1 and "ORBITPUB_E2E_ARTIFACTS" in os.environ:
                    # A picture of the page to look at.
                    os.makedirs(os.environ["ORBITPUB_E2E_ARTIFACTS"], exist_ok=True)
                    game.screenshot(os.path.join(os.environ["ORBITPUB_E2E_ARTIFACTS"],
                                                 "best-scores.png"))
                game.press()
                game.walk_starts()
            self.assertEqual(sorted(lit), sorted(games), "each game lit once, the new one")
            for points, levels, date, time, pace, switches in games:
                self.assertGreater(int(points), 0)
                self.assertTrue(0 <= int(levels) <= 4)
                self.assertEqual((pace, switches), ("100", "1"))

            game.pick(BEST_SCORES)
            game.wait_page()
            shot = game.grab()
            self.assertEqual([shot.pixel(*row_margin(r)) for r in range(3)], [PALE] * 3,
                             "nothing lit from the menu")
            ink = [len(shot.colours(*row_text(r))) > 1 for r in range(3)]
            self.assertEqual(ink, [True, True, False], "two games in the table")
            game.press()
            game.walk_starts(other_than=BEST_SCORES)
            game.pick(QUIT)
            self.assertEqual(game.wait_exit(20), 0)
            self.assertEqual(game.stderr_lines(), [])

    def test_a_game_left_with_escape_is_kept_silently(self):
        with harness.Run() as game:
            removal(game)  # a shot that scored
            game.press("Escape")
            self.assertEqual(game.wait_exit(10), 0)
            self.assertEqual(game.stderr_lines(), [])
            games = table(game.home)
            self.assertEqual(len(games), 1, games)
            self.assertGreater(int(games[0][0]), 0)
            self.assertEqual(games[0][1], "0", "no level won")

    def test_a_folder_that_cannot_be_written_and_a_damaged_table(self):
        damaged = b"orbitpub scores 1\n5230 4 2026-13-13 07:05 100 1\n"

        def read_only(home):
            folder = data_folder(home)
            os.makedirs(folder)
            os.chmod(folder, 0o555)
            for f in (home.dir, os.path.join(home.dir, ".local"),
                      os.path.join(home.dir, ".local", "share")):
                os.chmod(f, 0o777)  # the settings and the sound capture may be written

        def damaged_table(home):
            os.makedirs(data_folder(home))
            with open(os.path.join(data_folder(home), "scores"), "wb") as f:
                f.write(damaged)

        def lose_and_quit(game):
            """A game lost, the page after it, then "Quit"."""
            game.to_main_menu()
            enter_level(game)
            wait_aiming(game)
            self.assertEqual(lose_game(game), "page", "this run's game is shown")
            game.wait_page()
            self.assertEqual(game.grab().pixel(*row_margin(0)), BRASS)
            game.press()
            game.walk_starts()
            game.pick(QUIT)

        def score_and_escape(game):
            """A shot that scored, then the escape key: the quicker way to a
            save."""
            removal(game)
            game.press("Escape")

        cases = [("a read-only data folder", read_only, lose_and_quit,
                  "the best scores cannot be saved"),
                 ("a damaged table", damaged_table, score_and_escape, "kept as %s/scores.bad")]
        for what, setup, play, line in cases:
            with self.subTest(what):
                as_nobody = setup is read_only and os.geteuid() == 0
                where = {}
                if as_nobody:
                    folder = readable_copy(self)
                    where = {"program_dir": folder, "cwd": folder}
                with harness.Run(home_setup=setup, start=False, **where) as game:
                    if as_nobody:
                        # root writes anywhere: play as nobody, as a player would.
                        game.command[:0] = ["setpriv", "--reuid=65534", "--regid=65534",
                                            "--clear-groups"]
                    game.start()
                    play(game)
                    self.assertEqual(game.wait_exit(20), 0, "the game played on to the end")
                    said = game.stderr_lines()
                    folder = data_folder(game.home)
                    self.assertEqual(len(said), 1, said)
                    self.assertIn(line.replace("%s", folder), said[0])
                    if setup is read_only:
                        self.assertEqual(os.listdir(folder), [])
                    else:
                        with open(os.path.join(folder, "scores.bad"), "rb") as f:
                            self.assertEqual(f.read(), damaged, "set aside unchanged")
                        self.assertEqual(len(table(game.home)), 1, "a new table beside it")


if __name__ == "__main__":
    harness.main()
