"""Bad input on the real program: data files missing, cut, bit-flipped,
garbage, swapped or folders; lyrics missing, garbage, binary, one endless
line or stamps beyond 2^31; the recording missing, empty, cut or garbage;
settings garbage, unwritable or in the way; no display and no sound device;
the voice missing, empty or bit-flipped (the game then plays on silent).

Every case ends one of two ways: at once, with a failure status (not a
signal) and one line on stderr that says what is wrong and where; or with the
game carrying on, so that the player can go on and "Quit" ends it with status
0. Either way the player's settings file is neither lost nor damaged."""

import os
import random
import shutil
import struct
import tempfile
import unittest

import harness
import songscreens as songs
from gamescreens import shoot, start_level

QUIT = harness.MENU_ENTRIES.index("Quit")
SETTINGS = "sound = 77\nmidi = 0\n"  # kept through every case
KEPT = {"sound": "77", "midi": "0"}

# An alert box of the song screens ("myKaraoke not ok", "workarea failed"):
# white around the middle of the screen, whatever its text.
ALERT_PROBES = [(270, 190), (370, 190), (270, 290), (370, 290)]
WHITE = (255, 255, 255)


def alert_shown(game):
    colours = game.probe(ALERT_PROBES)
    return bool(colours) and all(c == WHITE for c in colours)


def game_file(name):
    game_dir, _ = harness.tool_paths()
    with open(os.path.join(game_dir, name), "rb") as f:
        return f.read()


def game_folder(test, change):
    """A folder like the game's own, with links to its data files and a copy
    of the program (which would otherwise find the data beside the original),
    then changed by change(folder); removed after the test."""
    game_dir, _ = harness.tool_paths()
    folder = os.path.realpath(tempfile.mkdtemp(prefix="orbitpub-game-"))
    test.addCleanup(shutil.rmtree, folder, ignore_errors=True)
    for name in os.listdir(game_dir):
        if name == "orbitpub":
            shutil.copy(os.path.join(game_dir, name), folder)
        else:
            os.symlink(os.path.join(game_dir, name), os.path.join(folder, name))
    change(folder)
    return folder


def readable_copy(test):
    """A copy of the program and its files in a folder that every user may
    read, for a run as another user: the build folder may lie where only its
    owner may go (root's home, say). Removed after the test."""
    game_dir, _ = harness.tool_paths()
    folder = os.path.realpath(tempfile.mkdtemp(prefix="orbitpub-game-"))
    test.addCleanup(shutil.rmtree, folder, ignore_errors=True)
    os.chmod(folder, 0o755)
    for name in os.listdir(game_dir):
        shutil.copy(os.path.join(game_dir, name), folder)
    return folder


def put(name, content):
    """A change that sets a file of the game's folder: to bytes, to a copy of
    another of its files (a name), to a folder (os.mkdir) or away (None)."""
    def change(folder):
        path = os.path.join(folder, name)
        os.remove(path)
        if content is os.mkdir:
            os.mkdir(path)
        elif isinstance(content, bytes):
            with open(path, "wb") as f:
                f.write(content)
        elif content is not None:
            shutil.copy(os.path.join(folder, content), path)
    return change


def both(*changes):
    def change(folder):
        for c in changes:
            c(folder)
    return change


def with_word(data, offset, value):
    """The bytes with one big-endian 32-bit word replaced."""
    return data[:offset] + struct.pack(">I", value) + data[offset + 4:]


def first_object_sizes(data):
    """Where the first object's two size words stand in a data file: past
    the magic, the count and the first object's properties."""
    pos = 12
    while data[pos:pos + 4] == b"prop":
        pos += 12 + struct.unpack(">I", data[pos + 8:pos + 12])[0]
    return pos + 4, pos + 8


def write_settings(home):
    home.write_settings(SETTINGS)


class RefusalTest(unittest.TestCase):
    def test_bad_data_files_end_the_program_with_one_line(self):
        data = game_file("data.dat")
        stored, size = first_object_sizes(data)
        rng = random.Random(12)
        cases = [
            # what, change to the game's folder, the file the line names
            ("data.dat missing", put("data.dat", None), "data.dat"),
            ("data2.dat missing", put("data2.dat", None), "data2.dat"),
            ("data2.dat empty", put("data2.dat", b""), "data2.dat"),
            ("data.dat cut in half", put("data.dat", data[:len(data) // 2]), "data.dat"),
            ("data.dat cut in its first header", put("data.dat", data[:30]), "data.dat"),
            ("data.dat: a property's length 0xF0000000",
             put("data.dat", with_word(data, 20, 0xF0000000)), "data.dat"),
            ("data.dat: an object's stored size 0xF0000000",
             put("data.dat", with_word(data, stored, 0xF0000000)), "data.dat"),
            ("data.dat: an object's size 0x80000000",
             put("data.dat", with_word(data, size, 0x80000000)), "data.dat"),
            ("data.dat: the object count 0xF0000000",
             put("data.dat", with_word(data, 8, 0xF0000000)), "data.dat"),
            ("data2.dat garbage", put("data2.dat", bytes(rng.randrange(256) for _ in range(5000))),
             "data2.dat"),
            ("data2.dat not a data file", put("data2.dat", b"not a data file\n" * 64), "data2.dat"),
            ("data.dat and data2.dat swapped",
             both(put("data.dat", "data2.dat"), put("data2.dat", data)), "data.dat"),
            # data.dat's second object is a picture where data2.dat has a palette.
            ("data2.dat holding data.dat's objects", put("data2.dat", "data.dat"), "data2.dat"),
            ("data.dat a folder", put("data.dat", os.mkdir), "data.dat"),
        ]
        for what, change, name in cases:
            with self.subTest(what):
                folder = game_folder(self, change)
                self.assert_refused([name, folder], cwd=folder, program_dir=folder)

    def test_no_display_ends_the_program_with_one_line(self):
        self.assert_refused(["display"], display=False)

    def assert_refused(self, words, **run):
        """The program, run with harness.Run(**run), ends by itself with a
        failure status and one line holding the words, and leaves the
        settings file alone."""
        with harness.Run(home_setup=write_settings, **run) as game:
            status = game.wait_exit(20)
            lines = game.stderr_lines()
            with open(game.home.settings_path) as f:
                settings = f.read()
        self.assertGreater(status, 0, "a failure status, not a signal")
        self.assertEqual(len(lines), 1, lines)
        for word in words:
            self.assertRegex(lines[0], r"(^|\W)%s(\W|$)" % word.replace(".", r"\."))
        self.assertEqual(settings, SETTINGS, "the settings file untouched")


class SongFilesTest(unittest.TestCase):
    def test_bad_lyrics_and_recordings_end_in_a_page_or_an_alert(self):
        recording = game_file("vocals.mp3")
        rng = random.Random(4)
        garbage = bytes(rng.randrange(32, 127) for _ in range(100000))
        binary = bytes(rng.randrange(256) for _ in range(100000))
        lyrics = [
            # what, the file (None: missing), what the karaoke entry shows
            ("lyrics missing", None, "alert"),
            ("lyrics garbage text", garbage, "page"),
            ("lyrics binary", binary, "page"),
            ("lyrics: one line of 8 MB", b"la " * ((8 << 20) // 3) + b"[5]\n", "alert"),
            ("lyrics: stamps beyond 2^31",
             b"Raise [4]your [2147483648]glass[99999999999]\n"
             b"to [-99999999999]the [4294967296]stars[9223372036854775808]\n", "page"),
        ]
        recordings = [
            ("recording missing", None), ("recording empty", b""),
            ("recording cut", recording[:70000]), ("recording garbage", garbage),
        ]
        folder = game_folder(self, both(put("lyrics.txt", None), put("vocals.mp3", None)))
        with harness.Run(cwd=folder, home_setup=write_settings) as game:
            songs.to_song_menu(game)
            behind = songs.background(game)
            for what, content, shows in lyrics:
                with self.subTest(what):
                    if content is not None:
                        with open(os.path.join(folder, "lyrics.txt"), "wb") as f:
                            f.write(content)
                    songs.pick(game, songs.KARAOKE_FIRST)
                    seen = game.wait(lambda: ("page" if songs.karaoke_running(game, behind) else
                                              "alert" if alert_shown(game) else None),
                                     30, "the karaoke page or an alert")
                    self.assertEqual(seen, shows)
                    songs.end_page(game)  # or "Ok"
            for what, content in recordings:
                with self.subTest(what):
                    path = os.path.join(folder, "vocals.mp3")
                    if content is not None:
                        with open(path, "wb") as f:
                            f.write(content)
                    songs.pick(game, songs.LISTEN)
                    game.wait(lambda: songs.mp3_shown(game), 10, "the MP3 page")
                    songs.end_page(game)
            songs.pick(game, songs.RETURN)
            game.wait_menu()
            game.pick(QUIT)
            self.assertEqual(game.wait_exit(10), 0)
            self.assertEqual(game.stderr_lines(), [])
            self.assertEqual(game.home.settings(), KEPT)


class SettingsAndDevicesTest(unittest.TestCase):
    def test_bad_settings_and_no_sound_device_let_the_game_carry_on(self):
        garbage = bytes((i * 73 + 41) % 256 for i in range(3000)) + b"\nmidi\n= = =\n[[\n"

        def in_the_way(home):
            # The folder cannot be made: a file stands in its place.
            os.makedirs(os.path.dirname(home.config_folder))
            with open(home.config_folder, "w") as f:
                f.write("in the way\n")

        def settings_a_folder(home):
            os.makedirs(home.settings_path)

        def read_only(home):
            write_settings(home)
            os.chmod(home.settings_path, 0o444)
            os.chmod(home.config_folder, 0o555)
            for folder in (home.dir, os.path.dirname(home.config_folder)):
                os.chmod(folder, 0o777)  # the sound capture, the libraries' own settings

        def no_sound_device(home):
            write_settings(home)
            with open(os.path.join(home.dir, ".asoundrc"), "w") as f:
                f.write("pcm.!default { type hw; card 9 }\nctl.!default { type hw; card 9 }\n")

        def text(path):
            with open(path, errors="replace") as f:
                return f.read()

        cases = [
            # what, home set-up, what the one line on stderr says (None: no line), check at the end
            ("settings garbage", lambda home: home.write_settings(garbage), None,
             lambda game: (
                 self.assertGreater(game.sound().loud_seconds(), 1.0, "music at the default"),
                 self.assertEqual({k: game.home.settings().get(k) for k in KEPT},
                                  {"sound": "128", "midi": "128"}))),
            ("settings read-only", read_only, "settings",
             lambda game: self.assertEqual(text(game.home.settings_path), SETTINGS)),
            ("a file where the settings folder should be", in_the_way, "settings",
             lambda game: self.assertEqual(text(game.home.config_folder), "in the way\n")),
            ("the settings file a folder", settings_a_folder, "settings",
             lambda game: self.assertTrue(os.path.isdir(game.home.settings_path))),
            ("no sound device", no_sound_device, "no sound device found: playing without sound",
             lambda game: self.assertEqual(game.home.settings(), KEPT)),
        ]
        for what, setup, line, check in cases:
            with self.subTest(what):
                catch = what != "no sound device"
                as_nobody = what == "settings read-only" and os.geteuid() == 0
                where = {}
                if as_nobody:
                    folder = readable_copy(self)
                    where = {"program_dir": folder, "cwd": folder}
                with harness.Run(home_setup=setup, catch_sound=catch, start=False,
                                 **where) as game:
                    if as_nobody:
                        # root writes anywhere: play as nobody, as a player would.
                        game.command[:0] = ["setpriv", "--reuid=65534", "--regid=65534",
                                            "--clear-groups"]
                    game.start()
                    start_level(game)
                    shoot(game)
                    game.press("Escape")
                    self.assertEqual(game.wait_exit(10), 0)
                    said = game.stderr_lines()
                    self.assertEqual(len(said), 1 if line else 0, said)
                    if line:
                        self.assertIn(line, said[0])
                    check(game)


class VoiceFileTest(unittest.TestCase):
    def test_bad_voice_data_costs_only_the_voice(self):
        voice = game_file("voice.dat")
        stored, _ = first_object_sizes(voice)
        length = stored + 8 + 4  # past the sizes, the sample's bits and rate
        flipped = voice[:length] + bytes([voice[length] ^ 0x40]) + voice[length + 1:]
        spoken = SETTINGS + "cues = 0\nspeech = 1\n"
        cases = [
            ("voice.dat missing", put("voice.dat", None), "cannot find voice.dat"),
            ("voice.dat empty", put("voice.dat", b""), "voice.dat"),
            ("voice.dat: a bit of the first sample's length flipped", put("voice.dat", flipped),
             "voice.dat"),
        ]
        for what, change, line in cases:
            with self.subTest(what):
                folder = game_folder(self, change)
                with harness.Run(cwd=folder, program_dir=folder,
                                 home_setup=lambda home: home.write_settings(spoken)) as game:
                    game.to_main_menu()
                    game.pick(harness.MENU_ENTRIES.index("Help"))
                    game.wait_page()
                    game.press()
                    game.wait_page()
                    game.press()
                    game.walk_starts(other_than=1)
                    game.pick(QUIT)
                    self.assertEqual(game.wait_exit(10), 0)
                    said = game.stderr_lines()
                    self.assertEqual(len(said), 1, said)
                    self.assertIn(line, said[0])
                    self.assertIn("playing without speech", said[0])
                    self.assertLessEqual(game.sound().peak(), 16, "not a sound")
                    self.assertEqual(game.home.settings(),
                                     dict(KEPT, cues="0", speech="1"))


class OddEnvironmentTest(unittest.TestCase):
    @unittest.skipUnless(os.geteuid() == 0, "runs the game as other users")
    def test_relative_xdg_paths_and_no_home_write_nothing_where_the_game_runs(self):
        """Relative XDG paths are no paths: they are passed over for the home.
        Without HOME the home is the password database's; a user without one
        has no home, and the game says once that it keeps nothing, plays on,
        and writes nothing anywhere, least of all where it runs."""
        where = readable_copy(self)
        cases = [
            # (what, the user, the line said)
            ("no HOME: the password database's home (nobody's cannot be made)", "65534",
             "the settings cannot be saved in /nonexistent/.config/orbitpub"),
            ("no HOME and no home at all", "54321",
             "the settings cannot be saved: there is no home folder"),
        ]
        for what, user, line in cases:
            with self.subTest(what), harness.Run(cwd=where, program_dir=where,
                                                  start=False) as game:
                game.command[:0] = ["setpriv", "--reuid=" + user, "--regid=" + user,
                                    "--clear-groups"]
                game.env.pop("HOME")
                game.env.update(XDG_CONFIG_HOME="rel/cfg", XDG_DATA_HOME="rel/data")
                os.chmod(game.home.dir, 0o777)  # the sound capture may be written
                before = sorted(os.listdir(where))
                game.start()
                game.to_main_menu()
                game.pick(QUIT)
                self.assertEqual(game.wait_exit(10), 0)
                # Without HOME the sound catcher in the home is not found either.
                said = [l for l in game.stderr_lines() if "no sound device" not in l]
                self.assertEqual(len(said), 1, said)
                self.assertIn(line, said[0])
                self.assertEqual(sorted(os.listdir(where)), before, "nothing written there")


if __name__ == "__main__":
    harness.main()
