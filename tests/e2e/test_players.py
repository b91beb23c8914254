"""The players of a shared computer, on the real program: with players = 3,
"Who is playing?" follows the title with Rocket, Moon and Star, each beside
its picture, and "Quit"; Moon, whose own file says scan = 1000 while the
main file says nothing (500), gets a main menu that walks at a second a
step, her picture above it, and "Change Player" brings the question back; a
game Moon plays to its end is kept in players/moon/scores, the one-player
table untouched; Moon's own "speech = 1" is heard in her main menu while
the main file's speech is off; --player=star goes from the title straight
to Star's main menu, while a name that is none of the players ends the
program with the usage status and one line."""

import os
import unittest

import harness
from gamescreens import close_best_scores, enter_level, lose_game, wait_aiming
from test_switch_settings import median, step_times

QUIET = "midi = 0\n"
WHO = harness.players_menu(3)
MENU = harness.players_main_menu()
QUIT, CHANGE_PLAYER = MENU.entries.index("Quit"), MENU.entries.index("Change Player")
MOON = harness.PLAYERS.index("Moon")

# The player's picture and name in a box above the main menu's frame.
BADGE = (255, 98, 171, 47)


def three_players(moon=None, main=""):
    """A home whose main settings file gives three players (and says main);
    Moon's own file says moon when given."""
    def setup(home):
        home.write_settings("players = 3\n" + QUIET + main)
        if moon:
            os.makedirs(os.path.join(home.config_folder, "players"))
            with open(os.path.join(home.config_folder, "players", "moon.cfg"), "w") as f:
                f.write(moon)
    return setup


def data_folder(home):
    return os.path.join(home.dir, ".local", "share", "orbitpub")


class PlayersTest(unittest.TestCase):
    def test_who_is_playing_moons_own_pace_and_change_player(self):
        with harness.Run(home_setup=three_players("scan = 1000\n" + QUIET)) as game:
            game.to_title()
            game.press()
            self.assertIn(0, game.walk_starts(menu=WHO), "the question opens on Rocket")
            shot = game.grab()
            below = harness.Menu(WHO.x, WHO.y, WHO.entries + ["none"], WHO.probe, WHO.pitch)
            self.assertNotIn(shot.pixel(*below.probes()[4]), (harness.PLAIN, harness.SELECTED),
                             "four entries, the last Quit")
            # Each player's row shows a picture of its own; "Quit" has none.
            pictures = [shot.region(WHO.x + 17, WHO.y + 34 + row * WHO.pitch, 40, 40)
                        for row in range(4)]
            self.assertEqual(len(set(pictures[:3])), 3, "three pictures, each its own")
            for row in range(3):
                colours = shot.colours(WHO.x + 17, WHO.y + 34 + row * WHO.pitch, 40, 40)
                self.assertGreater(len(colours), 8, "a picture in row %d" % row)
            self.assertLessEqual(len(shot.colours(WHO.x + 17, WHO.y + 34 + 3 * WHO.pitch, 40, 40)), 2)

            game.pick(MOON, menu=WHO)
            game.walk_starts(menu=MENU)
            steps = step_times(game, MENU, 4)
            self.assertEqual(len(steps), 4, "the main menu walks")
            self.assertGreater(median(steps), 0.85, "each entry lit about 1 s: %r" % steps)
            self.assertLess(median(steps), 1.3, "each entry lit about 1 s: %r" % steps)
            self.assertGreater(len(game.grab().colours(*BADGE)), 8, "Moon above the menu")

            game.pick(CHANGE_PLAYER, timeout=30, menu=MENU)
            game.walk_starts(menu=WHO)
            game.pick(len(WHO.entries) - 1, menu=WHO)  # "Quit"
            self.assertEqual(game.wait_exit(10), 0)
            self.assertEqual(game.stderr_lines(), [])

    def test_moons_game_is_kept_in_her_own_table(self):
        with harness.Run(home_setup=three_players()) as game:
            game.to_title()
            game.press()
            game.walk_starts(menu=WHO)
            game.pick(MOON, menu=WHO)
            game.walk_starts(menu=MENU)
            # A game lost without a point is not kept: played again.
            for _ in range(5):
                enter_level(game)
                wait_aiming(game)
                if lose_game(game) == "page":
                    break
            else:
                self.fail("five games in a row without a point")
            close_best_scores(game)
            game.walk_starts(menu=MENU)
            game.pick(QUIT, timeout=30, menu=MENU)
            self.assertEqual(game.wait_exit(10), 0)
            self.assertEqual(game.stderr_lines(), [])
            with open(os.path.join(data_folder(game.home), "players", "moon", "scores")) as f:
                lines = f.read().split("\n")
            self.assertTrue(lines[0].startswith("orbitpub scores "), lines)
            games = [line for line in lines if line and line[0].isdigit()]
            self.assertEqual(len(games), 1, lines)
            self.assertFalse(os.path.exists(os.path.join(data_folder(game.home), "scores")),
                             "the one-player table untouched")
            moon = os.path.join(game.home.config_folder, "players", "moon.cfg")
            self.assertTrue(os.path.exists(moon), "Moon's settings made at her first pick")

    def test_moons_own_speech_is_heard(self):
        # No music and no cues: the carer's question is silent, and what is
        # heard after Moon's pick is her main menu's speech.
        silent = "sound = 255\ncues = 0\nspeech = 0\n"
        with harness.Run(home_setup=three_players("speech = 1\n", main=silent)) as game:
            game.to_title()
            game.press()
            game.walk_starts(menu=WHO)
            self.assertEqual(game.loud_since(0), 0, "the main file's speech is off")
            game.pick(MOON, menu=WHO)
            game.walk_starts(menu=MENU)
            game.wait_loud(0, 0.3, "Moon's main menu spoken")
            game.pick(QUIT, timeout=30, menu=MENU)
            self.assertEqual(game.wait_exit(10), 0)
            self.assertEqual(game.stderr_lines(), [])

    def test_a_player_named_on_the_command_line(self):
        with harness.Run(home_setup=three_players(), args=["--player=star"]) as game:
            game.to_title()
            game.press()
            self.assertIn(0, game.walk_starts(menu=MENU), "Star's main menu at once")
            game.pick(QUIT, timeout=30, menu=MENU)
            self.assertEqual(game.wait_exit(10), 0)
            self.assertTrue(os.path.exists(
                os.path.join(game.home.config_folder, "players", "star.cfg")))

        cases = [("--player=pluto", "no such player"),
                 ("--player=alien", "the players here are rocket, moon and star")]
        for arg, says in cases:
            with self.subTest(arg):
                with harness.Run(home_setup=three_players(), args=[arg]) as game:
                    self.assertEqual(game.wait_exit(10), 2, "the usage status")
                    said = game.stderr_lines()
                    self.assertEqual(len(said), 1, said)
                    self.assertIn(says, said[0])


if __name__ == "__main__":
    harness.main()
