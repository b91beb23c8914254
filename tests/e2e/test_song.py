"""What the player hears of the song: the menu music in the main menu, a
karaoke song and the bartender's recording from the song menu, each caught
through ALSA's file device. The song menu itself is silent, so the sound that
arrives after an entry is picked is that entry's."""

import unittest

import harness
import songscreens as songs

QUIT = harness.MENU_ENTRIES.index("Quit")


class SongTest(unittest.TestCase):
    def test_menu_music_karaoke_and_recording_are_heard(self):
        cases = [("karaoke, pitch 1 with melody", songs.KARAOKE_FIRST),
                 ("the bartender's recording", songs.LISTEN)]
        for what, entry in cases:
            with self.subTest(what):
                setup = lambda home: home.write_settings("sound = 128\nmidi = 128\n")
                with harness.Run(home_setup=setup) as game:
                    game.to_main_menu()
                    game.wait_loud(0, 1.0, "the menu music")

                    game.pick(songs.SONG_AND_MUSIC)
                    songs.wait_menu(game)
                    before = game.wait_quiet()  # the menu music has stopped
                    songs.pick(game, entry)
                    game.wait_loud(before, 2.0, what)
                    songs.end_page(game)

                    songs.pick(game, songs.RETURN)
                    game.wait_menu()
                    game.pick(QUIT)
                    self.assertEqual(game.wait_exit(10), 0)


if __name__ == "__main__":
    harness.main()
