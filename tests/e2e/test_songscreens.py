"""The song screens on the real program: a karaoke page that changes while
its song is heard and gives way to the song menu at a press, the MP3 page
with its green border and the recording heard. (Broken recordings and lyrics:
test_bad_input.py.)"""

import time
import unittest

import harness
import songscreens as songs


class SongScreensTest(unittest.TestCase):
    def end_page_and_hear_silence(self, game, what):
        """A press ends the page: the song menu comes back and the sound stops."""
        songs.end_page(game)
        stopped = game.wait_quiet(5)
        time.sleep(1.5)  # and stays quiet
        self.assertLess(game.loud_since(stopped), 0.3, "%s stops with the page" % what)

    def test_karaoke_page_moves_with_the_song_and_space_ends_it(self):
        with harness.Run() as game:
            songs.to_song_menu(game)
            behind = songs.background(game)
            start = game.wait_quiet()
            songs.pick(game, songs.KARAOKE_FIRST + 2)   # pitch 2 with melody
            game.wait(lambda: songs.karaoke_running(game, behind), 10, "the karaoke page")
            first = game.grab().region(*songs.KARAOKE_REGION)
            # The first words are sung after the intro: the page turns them
            # into the sung colours, then scrolls.
            game.wait(lambda: game.grab().region(*songs.KARAOKE_REGION) != first, 40,
                      "the lyrics page to change", interval=0.2)
            game.wait_loud(start, 2.0, "the song")
            self.end_page_and_hear_silence(game, "the song")

    def test_mp3_page_shows_its_picture_and_plays_the_recording(self):
        with harness.Run() as game:
            songs.to_song_menu(game)
            start = game.wait_quiet()
            songs.pick(game, songs.LISTEN)
            game.wait(lambda: songs.mp3_shown(game), 10, "the MP3 page")
            game.wait_loud(start, 2.0, "the recording")
            self.end_page_and_hear_silence(game, "the recording")


if __name__ == "__main__":
    harness.main()
