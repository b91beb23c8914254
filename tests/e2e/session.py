"""One whole session of the program, start to Quit, as a player plays it:
the title and its pages, the main menu, a level with shots until a group is
removed (then left through the close button's "Escape?" question and the
"Game Over" box), the song menu, a karaoke page, the MP3 page, Quit.

The sanitized build runs it on its own program and wants the session clean:
status 0 and nothing on stderr, where the sanitizers write their reports.
By hand, on any build, under another tool:

    ORBITPUB_RUN_WITH="valgrind --log-file=/tmp/session.%p" \\
    ORBITPUB_E2E_TIME_SCALE=10 python3 tests/e2e/session.py --build build
"""

import os
import sys
import unittest

import harness
import songscreens
from gamescreens import (LIT, MENU_FRAME, MESSAGE_GREY, MESSAGE_PROBE, QUESTION_FRAME,
                         YES_PROBE, close_best_scores, launcher, removal)

QUIT = harness.MENU_ENTRIES.index("Quit")


def leave_level(game, tries=10):
    """Fires, clicks the close button while the item flies and answers "Yes";
    closes the "Game Over" box and the "Best Scores" page after it. A flight that ended before the click (the
    click is then forgotten) is simply tried again."""
    asked = lambda: game.probe([QUESTION_FRAME, YES_PROBE]) == [MENU_FRAME, LIT]
    for _ in range(tries):
        loaded = launcher(game.grab())
        game.press()
        game.wait(lambda: launcher(game.grab()) != loaded, 10, "the item leaving the launcher")
        game.close_window()
        try:
            game.wait(asked, 5, 'the "Escape?" question with "Yes" lit')
            break
        except harness.Timeout:
            continue
    else:
        raise AssertionError('no "Escape?" question in %d flights' % tries)
    game.press()
    game.wait(lambda: game.probe([MESSAGE_PROBE]) == [MESSAGE_GREY], 10, 'the "Game Over" box')
    game.press()
    close_best_scores(game)
    game.wait_menu()


def karaoke_and_mp3(game):
    """From the main menu: the first karaoke page until its picture moves on,
    the MP3 page until it has played a while, back to the main menu."""
    game.pick(songscreens.SONG_AND_MUSIC)
    songscreens.wait_menu(game)
    songscreens.pick(game, songscreens.KARAOKE_FIRST)
    game.wait(lambda: songscreens.karaoke_shown(game), 10, "the karaoke page")
    page = game.grab().region(*songscreens.KARAOKE_REGION)
    game.wait(lambda: game.grab().region(*songscreens.KARAOKE_REGION) != page, 30,
              "the lyrics moving on")
    game.press()
    songscreens.wait_menu(game)

    songscreens.pick(game, songscreens.LISTEN)
    game.wait(lambda: songscreens.mp3_shown(game), 10, "the MP3 page")
    played = os.path.getsize(game.home.wav)
    game.wait(lambda: os.path.getsize(game.home.wav) > played + 200000, 30,
              "the recording playing")
    game.press()
    songscreens.wait_menu(game)
    songscreens.pick(game, songscreens.RETURN)
    game.wait_menu()


class SessionTest(unittest.TestCase):
    def test_start_to_quit(self):
        with harness.Run() as game:
            removal(game)
            leave_level(game)
            karaoke_and_mp3(game)
            game.pick(QUIT)
            status = game.wait_exit(60)
            report = game.stderr_lines()
            self.assertEqual((status, report), (0, []), "\n" + "\n".join(report))


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--build":
        harness.use_build(sys.argv[2])
        del sys.argv[1:3]
    harness.main()
