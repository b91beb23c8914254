"""Each screen of the game beside the floor: the share of one core the whole
program takes and how often its main thread wakes, measured in one run, over
the same intervals as a bare program on the game library that only waits
(build/bench/allegro_floor, running at the same time under its own X server).

    python3 bench/screens.py --build build [--game DIR] [--interval 5]
                             [--sound none|sink|both] [--fullscreen WxH]
                             [--options "--highlight --scanning=step ..."]

Screens: the main menu, the first help page, the graphics and the sound
settings menus, the MP3 page, the first karaoke page, aiming and flight in
level 1 (flight: a window of 0.3 s in each of several flights, added up).
Figures, per screen and for the floor over the same intervals:
  core   user + system time of all threads (/proc/PID/task/*/schedstat, in
         nanoseconds) over wall time, percent of one core
  wakes  the main thread's context switches per second, voluntary and not
         (/proc/PID/task/PID/status)
Two sound set-ups:
  none   no sound device (ALSA's default cannot be opened)
  sink   a PulseAudio null sink started here, which plays at real time,
         reached through ALSA's pulse plugin (packages pulseaudio and
         libasound2-plugins); the MP3 page is run with bench's underrun
         counter loaded and its count printed.
--game runs another build's game folder (with its own program), say one of
the code before a change, beside the same floor. --fullscreen runs the game
started in full screen on a desktop of W x H (the picture scaled to it) and
measures the main menu, the karaoke page and aiming only. --options are
given to the game for every run: with --scanning=step the menus are stepped
to their entries and the shots go off by themselves (give an --autopick
longer than a screen's interval and its settling, 8000 say).
"""

import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import gamescreens  # noqa: E402
import harness  # noqa: E402
import songscreens  # noqa: E402
from test_fullscreen import wait_window  # noqa: E402

HELP, SONG_AND_MUSIC, GFX_SETTINGS, SOUND_SETTINGS = 1, 3, 4, 5
GFX_MENU = harness.Menu(200, 100, ["32 bit windowed", "24 bit windowed", "32 bit fullscreen",
                                   "24 bit fullscreen", "Help", "Cancel"])
SOUND_MENU = harness.Menu(200, 100, ["Music full", "Music medium", "Music off", "Sound fx full",
                                     "Sound fx medium", "Sound fx off", "Return"])
FLIGHTS, FLIGHT_WINDOW = 12, 0.3
NO_DEVICE = "pcm.!default { type hw; card 99 }\nctl.!default { type hw; card 99 }\n"


def cpu_ns(pid):
    """Time on a core of all the process's threads, in nanoseconds."""
    total = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass  # a thread that just ended
    return total


def wakes(pid):
    """Context switches of the main thread (its id is the process's)."""
    n = 0
    with open("/proc/%d/task/%d/status" % (pid, pid)) as f:
        for line in f:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                n += int(line.split()[1])
    return n


class Tally:
    """Core time, wake-ups and wall time of a few processes over windows."""

    def __init__(self, pids):
        self.pids = pids
        self.cpu = [0] * len(pids)
        self.wakes = [0] * len(pids)
        self.wall = 0.0

    def window(self, seconds):
        t0 = time.monotonic()
        start = [(cpu_ns(p), wakes(p)) for p in self.pids]
        time.sleep(seconds)
        end = [(cpu_ns(p), wakes(p)) for p in self.pids]
        self.wall += time.monotonic() - t0
        for i, ((c0, w0), (c1, w1)) in enumerate(zip(start, end)):
            self.cpu[i] += c1 - c0
            self.wakes[i] += w1 - w0

    def figures(self, i):
        return 100.0 * self.cpu[i] / 1e9 / self.wall, self.wakes[i] / self.wall


class PulseSink:
    """A PulseAudio server with one null sink, private to this run."""

    def __init__(self, folder):
        self.socket = os.path.join(folder, "native")
        env = dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=folder, PULSE_RUNTIME_PATH=folder)
        self.log = open(os.path.join(folder, "pulse.log"), "wb")
        self.proc = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disable-shm=yes", "--log-target=stderr",
             "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket,
             "-L", "module-null-sink sink_name=bench"],
            env=env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        harness.wait_until(lambda: os.path.exists(self.socket) or self.proc.poll() is not None,
                           10, "the PulseAudio server")
        if self.proc.poll() is not None:
            raise RuntimeError("PulseAudio did not start: see %s" % self.log.name)

    def asoundrc(self):
        server = "unix:" + self.socket
        return ('pcm.!default { type pulse; server "%s" }\n'
                'ctl.!default { type pulse; server "%s" }\n' % (server, server))

    def close(self):
        harness.stop_process(self.proc)
        self.log.close()


def home_setup(asoundrc):
    def setup(home):
        with open(os.path.join(home.dir, ".asoundrc"), "w") as f:
            f.write(asoundrc)
    return setup


def start_floor(build, game_dir, asoundrc):
    """The floor program under its own X server and home; returns what to
    stop afterwards and the process."""
    home = harness.Home(catch_sound=False)
    home_setup(asoundrc)(home)
    server = harness.XServer()
    proc = subprocess.Popen([os.path.join(build, "bench", "allegro_floor")], cwd=game_dir,
                            env=home.env(server.display), stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    harness.wait_until(lambda: subprocess.run(
        ["xdotool", "search", "--name", "^Allegro floor$"], env=home.env(server.display),
        capture_output=True).returncode == 0 or proc.poll() is not None, 20, "the floor's window")
    if proc.poll() is not None:
        raise RuntimeError("the floor program ended at once (status %s)" % proc.returncode)
    time.sleep(1.0)  # its start-up is over
    return home, server, proc


def measure(game, floor, name, seconds, results):
    tally = Tally([game.proc.pid, floor.pid])
    tally.window(seconds)
    results.append((name, tally))


def fly(game, floor, results):
    """Flight: a window right after each of several shots in level 1."""
    tally = Tally([game.proc.pid, floor.pid])
    for _ in range(FLIGHTS):
        if not gamescreens.shoot(game, 0.5, during=lambda: tally.window(FLIGHT_WINDOW)):
            break  # the level ended
    results.append(("flight", tally))


def song_pages_and_aiming(args, game, floor, results, pages):
    """From the song menu: each of the song pages given as (name, entry,
    shown), then back to the main menu and into a level, aiming."""
    for name, entry, shown in pages:
        songscreens.pick(game, entry)
        game.wait(lambda: shown(game), 10 + game.pick_delay(), "the " + name)
        time.sleep(1.0)
        measure(game, floor, name, args.interval, results)
        game.press()
        songscreens.wait_menu(game)
    songscreens.leave_song_menu(game)
    gamescreens.enter_level(game)
    time.sleep(1.0)
    measure(game, floor, "aiming", args.interval, results)


def fullscreen_screens(args, game, floor, results):
    """The karaoke page and aiming, from the main menu."""
    game.pick(SONG_AND_MUSIC)
    songscreens.wait_menu(game)
    song_pages_and_aiming(args, game, floor, results,
                          [("karaoke page", songscreens.KARAOKE_FIRST, songscreens.karaoke_shown)])


def run_screens(args, asoundrc, underruns_file):
    results = []
    home_f, server_f, floor = start_floor(args.build, args.game, asoundrc)
    env_extra = {}
    if underruns_file:
        env_extra = {"LD_PRELOAD": os.path.join(args.build, "bench", "libunderruns.so"),
                     "ORBITPUB_UNDERRUNS": underruns_file}
    desktop = {"screen": args.fullscreen} if args.fullscreen else {}
    try:
        with harness.Run(start=False, catch_sound=False,
                         home_setup=home_setup(asoundrc), **desktop) as game:
            game.env.update(env_extra)
            game.command += shlex.split(args.options)
            if args.fullscreen:
                game.command.append("--fullscreen")
            game.start()
            if args.fullscreen:
                wait_window(game, "fullscreen", 20)
            game.to_main_menu()
            time.sleep(0.5)
            measure(game, floor, "main menu", args.interval, results)
            if args.fullscreen:
                fullscreen_screens(args, game, floor, results)
                return results

            game.pick(HELP)
            game.wait_page()
            time.sleep(0.5)
            measure(game, floor, "help page", args.interval, results)
            game.press()
            game.wait_page(other_than=game.page_text())
            game.press()
            game.wait_menu()

            for name, entry, menu in (("graphics settings", GFX_SETTINGS, GFX_MENU),
                                      ("sound settings", SOUND_SETTINGS, SOUND_MENU)):
                game.pick(entry)
                game.wait_menu(15, menu)
                time.sleep(0.5)
                measure(game, floor, name, args.interval, results)
                game.pick(len(menu.entries) - 1, 15, menu)  # "Cancel", "Return"
                game.wait_menu()

            game.pick(SONG_AND_MUSIC)
            songscreens.wait_menu(game)
            song_pages_and_aiming(
                args, game, floor, results,
                [("MP3 page", songscreens.LISTEN, songscreens.mp3_shown),
                 ("karaoke page", songscreens.KARAOKE_FIRST, songscreens.karaoke_shown)])
            fly(game, floor, results)
    finally:
        harness.stop_process(floor)
        server_f.close()
        home_f.close()
    return results


def report(label, results, underruns):
    print("\n%s" % label)
    print("| Screen | Share of a core | Over the floor | Main-thread wake-ups per second |")
    print("|---|---|---|---|")
    floor_cpu = floor_wakes = wall = 0.0
    for name, tally in results:
        cpu, w = tally.figures(0)
        fcpu, fw = tally.figures(1)
        floor_cpu += fcpu * tally.wall
        floor_wakes += fw * tally.wall
        wall += tally.wall
        print("| %s | %.1f %% | %+.1f | %.0f |" % (name, cpu, cpu - fcpu, w))
    print("| floor (all the intervals above) | %.1f %% | | %.0f |" % (
        floor_cpu / wall, floor_wakes / wall))
    if underruns:
        print(underruns)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="the CMake build folder")
    parser.add_argument("--game", help="the game folder to run (default: the build's)")
    parser.add_argument("--interval", type=float, default=5.0,
                        help="seconds over which each screen is measured")
    parser.add_argument("--sound", choices=("none", "sink", "both"), default="both")
    parser.add_argument("--fullscreen", metavar="WxH",
                        help="start the game in full screen on a desktop of that size")
    parser.add_argument("--options", default="",
                        help="the game's options for every run, as on its command line")
    args = parser.parse_args()
    harness.use_build(args.build)
    args.build = os.path.abspath(args.build)
    args.game = os.path.abspath(args.game) if args.game else os.environ["ORBITPUB_GAME_DIR"]
    os.environ["ORBITPUB_GAME_DIR"] = args.game

    print("game: %s; each screen over %.0f s, flight over %d windows of %.1f s%s" % (
        args.game, args.interval, FLIGHTS, FLIGHT_WINDOW,
        "; full screen on " + args.fullscreen if args.fullscreen else "")
        + ("; options " + args.options if args.options else ""))
    if args.sound in ("none", "both"):
        report("no sound device", run_screens(args, NO_DEVICE, None), None)
    if args.sound in ("sink", "both"):
        folder = tempfile.mkdtemp(prefix="orbitpub-pulse-")
        sink = PulseSink(folder)
        try:
            counts = os.path.join(folder, "underruns.txt")
            results = run_screens(args, sink.asoundrc(), counts)
            line = "MP3 page: no refill of its stream seen"
            if os.path.exists(counts):
                refills, under, gap, half = open(counts).read().split()
                line = ("MP3 stream: %s refills, %s underruns; longest time between two calls "
                        "%s ms (half its sample lasts %s ms)" % (refills, under, gap, half))
            report("a null sink playing at real time (PulseAudio)", results, line)
        finally:
            sink.close()
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
