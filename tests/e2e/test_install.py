"""The installed game: `cmake --install` into a temporary prefix, then the
program started from another folder with its own HOME, as a player who
installed it would. It finds its files relative to itself, plays its music
through the installed patch set, and writes nothing under the prefix. Its
command line answers --help, --version and a wrong option without a display;
without a sound device it says so in one line of its own."""

import os
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import harness

QUIT = harness.MENU_ENTRIES.index("Quit")
NO_SOUND = "orbitpub: no sound device found: playing without sound"


def tree_state(top):
    """Every file and folder under top with its size, time and mode."""
    state = {}
    for folder, dirs, files in os.walk(top):
        for name in dirs + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            state[os.path.relpath(path, top)] = (st.st_size, st.st_mtime_ns, st.st_mode)
    return state


class InstalledGameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        game_dir, _ = harness.tool_paths()
        cls.prefix = tempfile.mkdtemp(prefix="orbitpub-prefix-")
        subprocess.run(["cmake", "--install", os.path.dirname(game_dir), "--prefix", cls.prefix],
                       check=True, stdout=subprocess.DEVNULL)
        cls.program_dir = os.path.join(cls.prefix, "games")
        cls.elsewhere = tempfile.mkdtemp(prefix="orbitpub-elsewhere-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)
        shutil.rmtree(cls.elsewhere, ignore_errors=True)

    def run_installed(self, **kwargs):
        return harness.Run(cwd=self.elsewhere, program_dir=self.program_dir, **kwargs)

    def test_title_and_music_from_another_folder_leave_the_prefix_alone(self):
        before = tree_state(self.prefix)
        with self.run_installed() as game:
            game.to_title()
            game.wait(lambda: game.sound().loud_seconds() > 1.0, 30, "the title music",
                      interval=0.5)
            game.press()
            game.wait_menu()
            game.pick(QUIT)
            self.assertEqual(game.wait_exit(10), 0)
            self.assertEqual(game.stderr_lines(), [])
            self.assertTrue(os.path.exists(game.home.settings_path), "settings kept per user")
        self.assertEqual(tree_state(self.prefix), before, "nothing under the prefix changed")
        self.assertEqual(os.listdir(self.elsewhere), [], "nothing written where it was started")

    def test_command_line(self):
        program = os.path.join(self.program_dir, "orbitpub")
        metainfo = os.path.join(self.prefix, "share", "metainfo")
        [name] = os.listdir(metainfo)
        release = ElementTree.parse(os.path.join(metainfo, name)).find("releases/release")
        version_line = "orbitpub %s\n" % release.get("version")
        cases = [
            # arguments, status, stdout, what stderr starts with
            (["--help"], 0, "Usage: orbitpub", ""),
            (["--version"], 0, version_line, ""),
            (["--bogus"], 2, "", "orbitpub: unknown option or bad value: --bogus\nUsage: orbitpub"),
            (["--scan=1"], 2, "", "orbitpub: unknown option or bad value: --scan=1\n"),
        ]
        for args, status, out, err in cases:
            with self.subTest(args=args):
                env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
                r = subprocess.run([program] + args, cwd=self.elsewhere, env=env,
                                   capture_output=True, text=True, timeout=10)
                self.assertEqual(r.returncode, status)
                self.assertTrue(r.stdout.startswith(out), r.stdout)
                self.assertEqual(bool(out), bool(r.stdout))
                self.assertTrue(r.stderr.startswith(err), r.stderr)
                self.assertEqual(bool(err), bool(r.stderr))

    def test_no_sound_device_is_one_line(self):
        def no_device(home):
            # A default device that does not exist: the sound library
            # complains about it on stderr unless the game keeps it quiet.
            with open(os.path.join(home.dir, ".asoundrc"), "w") as f:
                f.write('pcm.!default "nosuchdevice"\nctl.!default "nosuchdevice"\n')
        with self.run_installed(catch_sound=False, home_setup=no_device) as game:
            game.find_window()
            game.wait_page(timeout=30)
            with open(game.err_path, errors="replace") as f:
                self.assertEqual(f.read(), NO_SOUND + "\n")
            self.assertTrue(game.running(), "the game plays on")


if __name__ == "__main__":
    harness.main()
