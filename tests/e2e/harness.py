"""Runs the real game as a player would, for the end-to-end tests, the
screenshot gallery and the benchmarks.

Every run gets a private X server (Xvfb) and a fresh temporary HOME whose
.asoundrc sends everything the game plays into a WAV file. Keys and buttons
are pressed through the XTest extension, as xdotool presses them, and held
for 150 ms; the screen is read with XGetImage, as ImageMagick's import reads
it, both from this process (see XClient), and a sight of a fraction of a
second is watched for by the small X helper from tools/. Every wait has a
timeout, and every process started here is stopped again on the way out.

Where things are comes from the environment (set by the test registration):
ORBITPUB_GAME_DIR (the folder with the program and its data files) and
ORBITPUB_XHELPER (the X helper). On a failed wait the current screen is saved
into ORBITPUB_E2E_ARTIFACTS (default: the system's temporary folder).
"""

import array
import ctypes
import os
import re
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

TITLE = "Gurk and Tamm at the Orbit Pub"
WIDTH, HEIGHT = 640, 480
# A shorter press can fall between two polls of the game: on a busy machine
# the library's input thread may even take the key's going down and up in one
# go. Well below the X server's auto-repeat delay.
KEY_HOLD = 0.15
# The least time between a release and the next press: a few of the game's
# polls.
KEY_GAP = 0.05
# Every menu holds each entry for 50 sleeps of 10 ms: never less than half a
# second. A press made within FRESH of the highlight's arrival lands on that
# entry even when the key takes a while to go down on a busy machine.
MENU_STEP = 0.5
FRESH = 0.25
# A program run much slower than usual (under valgrind, say) stretches every
# wait and key hold by this factor; ORBITPUB_RUN_WITH is the command it runs
# under.
TIME_SCALE = float(os.environ.get("ORBITPUB_E2E_TIME_SCALE", "1"))
RUN_WITH = os.environ.get("ORBITPUB_RUN_WITH", "")

# --- what the screens look like, at pixels that never move -----------------

# The main menu: frame at (255, 150), 170 x 224, nine rows 23 pixels apart,
# entry boxes from x 270 to 410, each 15 pixels high.
MENU_X, MENU_Y, MENU_W, MENU_H = 255, 150, 170, 224
MENU_ROWS = 9
ROW_TOP, ROW_PITCH, ROW_HEIGHT = 160, 23, 15
BOX_LEFT, BOX_RIGHT = 270, 410
MENU_ENTRIES = ["Play", "Help", "About", "Song & Music", "GFX Settings",
                "Sound Settings", "Switch Settings", "Best Scores", "Quit"]

FRAME = (140, 140, 140)
FRAME_LIGHT, FRAME_DARK = (197, 197, 197), (70, 70, 70)
PLAIN = (134, 134, 134)
PLAIN_LIGHT, PLAIN_DARK = (194, 194, 194), (67, 67, 67)
SELECTED = (180, 0, 0)
SELECTED_LIGHT, SELECTED_DARK = (217, 127, 127), (90, 0, 0)
PLAIN_TEXT, SELECTED_TEXT = (70, 40, 40), (0, 0, 0)
# A stripe of Tamm's shirt: his picture is the last the title draws over the
# pub, just before it waits for the press that leaves it.
TITLE_PROBE, TITLE_SHIRT = (480, 400), (243, 230, 196)


class Menu:
    """Where a one-key menu stands and what it offers: its frame's top-left
    corner and its entries. Every menu of text draws its rows alike: 23
    pixels apart from 10 below the frame's top, entry boxes from 15 right of
    its left; a menu of pictures says where its probes go: the first at
    probe (from the frame's corner), the others pitch pixels apart."""

    def __init__(self, x, y, entries, probe=(18, 17), pitch=ROW_PITCH):
        self.x, self.y, self.entries = x, y, entries
        self.probe, self.pitch = probe, pitch

    def probes(self):
        """A pixel inside each entry box, clear of any text or picture; then
        the frame."""
        dx, dy = self.probe
        return [(self.x + dx, self.y + dy + r * self.pitch) for r in range(len(self.entries))] + \
            [(self.x + 1, self.y + 1)]


MAIN_MENU = Menu(MENU_X, MENU_Y, MENU_ENTRIES)

# "Who is playing?" with "players = N" in the settings file: the first N of
# these, then "Quit", each row 48 pixels below the last, 42 high, with the
# player's picture at the left of its box. The frame, 140 pixels wide,
# centred on the screen; 41 + 48 pixels a row high, the title's row at its
# top. With players, "Change Player" stands above "Quit" in the main menu.
PLAYERS = ["Rocket", "Moon", "Star", "Comet", "Planet", "Sun", "Robot", "Alien"]


def players_menu(count):
    """The "Who is playing?" menu of a computer with count players."""
    rows = count + 1
    return Menu((WIDTH - 140) // 2, (HEIGHT - 41 - 48 * rows) // 2, PLAYERS[:count] + ["Quit"],
                probe=(120, 43), pitch=48)


def players_main_menu(locked=False):
    """The main menu while one of a computer's players plays."""
    entries = [e for e in MENU_ENTRIES if not (locked and e == "Switch Settings")]
    return Menu(MENU_X, MENU_Y, entries[:-1] + ["Change Player", "Quit"])


def row_top(row):
    return ROW_TOP + row * ROW_PITCH


# An information page: a box at (112, 64), 424 x 312, filled light grey with
# a black edge; inside it the text box at (120, 72), 408 x 264, and the "ok"
# button at (312, 344), 40 x 16.
PAGE_X, PAGE_Y, PAGE_W, PAGE_H = 112, 64, 424, 312
PAGE_GREY = (170, 170, 170)
PAGE_TEXT_BOX = (120, 72, 408, 264)
PAGE_PROBES = [  # grey margins of the box, clear of the text box and button
    (113, 65), (116, 200), (531, 200), (534, 374), (200, 340), (200, 368), (450, 368)]


# --- small utilities ----------------------------------------------------------

class Timeout(AssertionError):
    pass


def wait_until(condition, timeout, what, interval=0.02):
    """Polls condition() until it returns something true and returns that."""
    timeout *= TIME_SCALE
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def tool_paths():
    """The game folder and the X helper, from the environment."""
    game_dir = os.environ.get("ORBITPUB_GAME_DIR")
    xhelper = os.environ.get("ORBITPUB_XHELPER")
    if not game_dir or not xhelper:
        sys.exit("set ORBITPUB_GAME_DIR and ORBITPUB_XHELPER (ctest does)")
    return game_dir, xhelper


def stop_process(proc, grace=3.0):
    """Ends a process we started: politely first, then for sure."""
    if proc.poll() is not None:
        return proc.returncode
    proc.send_signal(signal.SIGTERM)
    try:
        return proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        return proc.wait()


class Image:
    """A grabbed picture of the game window: 8-bit RGB rows."""

    def __init__(self, data, width=WIDTH, height=HEIGHT):
        if len(data) != width * height * 3:
            raise ValueError("grab of %d bytes, expected %d x %d RGB" % (len(data), width, height))
        self.data, self.width, self.height = data, width, height

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def region(self, x, y, w, h):
        """The raw bytes of a rectangle, for comparing two pictures."""
        rows = []
        for yy in range(y, y + h):
            i = (yy * self.width + x) * 3
            rows.append(self.data[i:i + w * 3])
        return b"".join(rows)

    def save_png(self, path):
        """Writes the picture as a PNG without time stamps."""
        r = subprocess.run(["convert", "-size", "%dx%d" % (self.width, self.height),
                            "-depth", "8", "rgb:-", "-strip",
                            "-define", "png:exclude-chunks=date,time", path],
                           input=self.data, capture_output=True, timeout=30)
        if r.returncode != 0:
            raise AssertionError("convert failed: %s" % r.stderr.decode(errors="replace"))

    def colours(self, x, y, w, h):
        """The set of colours inside a rectangle."""
        raw = self.region(x, y, w, h)
        return {tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)}

    def sampled(self, n):
        """One pixel of each n x n block: a picture shown n times larger, at
        its own size."""
        width, height = self.width // n, self.height // n
        row = self.width * 3
        out = bytearray(width * height * 3)
        for y in range(height):
            line = self.data[y * n * row:(y * n + 1) * row]
            for c in range(3):
                out[y * width * 3 + c:(y + 1) * width * 3:3] = line[c::3 * n]
        return Image(bytes(out), width, height)


def full_screen_place(width, height):
    """Where full screen shows the picture on a desktop of width x height:
    (scale, left, top), the largest whole factor that fits, centred."""
    n = max(1, min(width // WIDTH, height // HEIGHT, 8))
    return n, (width - WIDTH * n) // 2, (height - HEIGHT * n) // 2


class Sound:
    """The sound the game played, as captured by ALSA's file device.

    The samples are unsigned 16-bit although the header says signed, so
    silence is 0x8000. The file runs faster than real time: good for levels,
    useless for timing."""

    def __init__(self, path):
        self.path = path
        self.channels, self.rate = 2, 44100
        self.samples = array.array("H")
        if not os.path.exists(path):
            return
        with open(path, "rb") as f:
            data = f.read()
        pos = 12
        while pos + 8 <= len(data):
            tag, size = data[pos:pos + 4], int.from_bytes(data[pos + 4:pos + 8], "little")
            if tag == b"fmt ":
                self.channels = int.from_bytes(data[pos + 10:pos + 12], "little")
                self.rate = int.from_bytes(data[pos + 12:pos + 16], "little")
            if tag == b"data":
                # The size may still be a placeholder while the game runs.
                body = data[pos + 8:]
                self.samples.frombytes(body[:len(body) // 2 * 2])
                if sys.byteorder != "little":
                    self.samples.byteswap()
                break
            pos += 8 + size

    def seconds(self):
        return len(self.samples) / float(self.channels * self.rate)

    def block_levels(self, block_seconds=0.1):
        """RMS level of each block, around the 0x8000 centre."""
        n = max(1, int(self.rate * self.channels * block_seconds))
        levels = []
        for start in range(0, len(self.samples) - n + 1, n):
            block = self.samples[start:start + n]
            total = sum((s - 0x8000) ** 2 for s in block)
            levels.append((total / n) ** 0.5)
        return levels

    def loud_seconds(self, threshold=300.0):
        """How many seconds of the capture are louder than threshold (RMS)."""
        return sum(1 for level in self.block_levels() if level > threshold) * 0.1

    def peak(self):
        return max((abs(s - 0x8000) for s in self.samples), default=0)


# --- presses sent to the X server -----------------------------------------------

class XImage(ctypes.Structure):
    """The head of Xlib's XImage, as far as the grabs read it."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


class XClient:
    """Presses sent and pixels read from this process straight through Xlib:
    presses through the XTest extension, as xdotool sends them, pictures and
    pixels with XGetImage, as ImageMagick's import reads them. No program is
    started for any of it, so a press goes down within a millisecond of the
    call and a look costs a few milliseconds of a core, even on a busy
    machine. Each call opens its own short connection, so none is left open
    to a server that a test ends (Xlib ends a program whose connection
    breaks), and an X error (a window gone meanwhile) makes it fail, not
    end the tests."""

    x11 = xtst = None  # the libraries, loaded at the first call
    lock = threading.Lock()  # one call at a time in this process
    failed = False  # an X error came during the current call

    @staticmethod
    def _error(display, event):
        XClient.failed = True
        return 0

    def __init__(self, display):
        self.display = display.encode()
        with XClient.lock:
            if XClient.x11:
                return
            x11, xtst = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
            # Tests may look and press from several threads (each its own game).
            x11.XInitThreads()
            x11.XOpenDisplay.restype = ctypes.c_void_p
            x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
            x11.XStringToKeysym.restype = ctypes.c_ulong
            x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
            x11.XKeysymToKeycode.restype = ctypes.c_ubyte
            x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
            x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
            x11.XGetImage.restype = ctypes.POINTER(XImage)
            x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
            XClient.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p,
                                               ctypes.c_void_p)(XClient._error)
            x11.XSetErrorHandler(XClient.handler)
            xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                               ctypes.c_ulong]
            xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                  ctypes.c_ulong]
            XClient.x11, XClient.xtst = x11, xtst

    def _call(self, work):
        with XClient.lock:
            dpy = self.x11.XOpenDisplay(self.display)
            if not dpy:
                raise AssertionError("cannot open the X display %s" % self.display.decode())
            XClient.failed = False
            try:
                return work(dpy)
            finally:
                self.x11.XCloseDisplay(dpy)  # and with it, a press is sent

    def key(self, name, down):
        """A key, by its X name ("space", "Return", "Escape"), down or up."""
        def event(dpy):
            code = self.x11.XKeysymToKeycode(dpy, self.x11.XStringToKeysym(name.encode()))
            if not code:
                raise AssertionError("no key %r on the X server" % name)
            self.xtst.XTestFakeKeyEvent(dpy, code, int(down), 0)
        self._call(event)

    def button(self, number, down):
        """A mouse button (1 left, 3 right) down or up, where the pointer is."""
        self._call(lambda dpy: self.xtst.XTestFakeButtonEvent(dpy, number, int(down), 0))

    def _rgb(self, dpy, window, x, y, width, height):
        """The rectangle's pixels as 8-bit RGB rows, or None when it cannot
        be read (the window gone, or not as large)."""
        image = self.x11.XGetImage(dpy, window, x, y, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image or XClient.failed:
            return None
        try:
            im = image.contents
            if im.bits_per_pixel != 32 or im.byte_order != 0:
                raise AssertionError("an X screen of %d bits per pixel (order %d), not 32"
                                     % (im.bits_per_pixel, im.byte_order))
            raw = ctypes.string_at(im.data, im.bytes_per_line * height)
            if im.bytes_per_line != width * 4:
                raw = b"".join(raw[row * im.bytes_per_line:row * im.bytes_per_line + width * 4]
                               for row in range(height))
        finally:
            image.contents.destroy_image(image)
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = raw[2::4], raw[1::4], raw[0::4]
        return bytes(rgb)

    def grab(self, window, x, y, width, height):
        """A rectangle of the window as 8-bit RGB rows; None when it cannot
        be read."""
        return self._call(lambda dpy: self._rgb(dpy, int(window), x, y, width, height))

    def probe(self, window, points):
        """The (r, g, b) of each window pixel; None when one cannot be read."""
        def read(dpy):
            colours = []
            for x, y in points:
                rgb = self._rgb(dpy, int(window), x, y, 1, 1)
                if rgb is None:
                    return None
                colours.append(tuple(rgb))
            return colours
        return self._call(read)


# --- the private X server -----------------------------------------------------

class XServer:
    """A private Xvfb on a free display number, started with -displayfd.
    A server that dies at once (another one took the number at the same
    moment) is started again. It never resets: an X server by default starts
    afresh whenever its last client leaves (here the check below that it
    answers), and refuses connections meanwhile."""

    def __init__(self, attempts=3, size="1024x768"):
        self.size = size
        for _ in range(attempts):
            if self._start():
                return
        raise RuntimeError("Xvfb did not start")

    def _start(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.size + "x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        self.display = ":" + number
        if number and self._accepts(number):
            return True
        stop_process(self.proc)
        return False

    def _accepts(self, number, timeout=10):
        """True once a client can connect to the server's socket."""
        path = "/tmp/.X11-unix/X" + number
        deadline = time.monotonic() + timeout
        while self.proc.poll() is None and time.monotonic() < deadline:
            with socket.socket(socket.AF_UNIX) as s:
                try:
                    s.connect(path)
                    return True
                except OSError:
                    time.sleep(0.02)
        return False

    def close(self):
        stop_process(self.proc)


# --- the player's home ----------------------------------------------------------

class Home:
    """A temporary HOME with a sound catcher (unless catch_sound is false:
    then the game gets the machine's own sound device, if any); the settings
    file lives under $XDG_CONFIG_HOME when xdg is given (a path inside the
    home), else under ~/.config."""

    def __init__(self, xdg=None, catch_sound=True):
        self.dir = tempfile.mkdtemp(prefix="orbitpub-home-")
        self.xdg = os.path.join(self.dir, xdg) if xdg else None
        self.wav = os.path.join(self.dir, "sound.wav")
        if catch_sound:
            with open(os.path.join(self.dir, ".asoundrc"), "w") as f:
                f.write('pcm.!default { type file; slave.pcm "null"; file "%s"; format "wav" }\n'
                        % self.wav)

    @property
    def config_folder(self):
        return os.path.join(self.xdg or os.path.join(self.dir, ".config"), "orbitpub")

    @property
    def settings_path(self):
        return os.path.join(self.config_folder, "orbitpub.cfg")

    def write_settings(self, text):
        os.makedirs(self.config_folder, exist_ok=True)
        mode = "wb" if isinstance(text, bytes) else "w"
        with open(self.settings_path, mode) as f:
            f.write(text)

    def settings(self):
        """The keys of the default section of the settings file."""
        values = {}
        with open(self.settings_path, errors="replace") as f:
            for line in f:
                line = line.strip()
                if line.startswith("["):
                    break
                if "=" in line and not line.startswith("#"):
                    key, value = line.split("=", 1)
                    values[key.strip()] = value.strip()
        return values

    def env(self, display):
        env = {k: v for k, v in os.environ.items() if k != "XDG_CONFIG_HOME"}
        env["HOME"] = self.dir
        if display is None:
            env.pop("DISPLAY", None)
        else:
            env["DISPLAY"] = display
        if self.xdg:
            env["XDG_CONFIG_HOME"] = self.xdg
        return env

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


# --- the game ---------------------------------------------------------------------

# Lines that the libraries print on their own (ALSA looking for a sound card,
# Allegro reporting a signal), not the game.
LIBRARY_NOISE = ("ALSA lib ", "Shutting down Allegro")
# What the game says when the library's start-up failed, and how often a run
# launches it before giving up.
LIBRARY_START_FAILURE = "the game library cannot start"
LAUNCH_ATTEMPTS = 3


class Game:
    """One run of the program, with the means to play it."""

    def __init__(self, game_dir, xhelper, display, home, cwd=None):
        self.game_dir, self.xhelper, self.display, self.home = game_dir, xhelper, display, home
        self.cwd = cwd or game_dir
        # A test may put a wrapper first.
        self.command = shlex.split(RUN_WITH) + [os.path.join(game_dir, "orbitpub")]
        self.env = home.env(display)
        self.window = None
        self.xinput = None  # where presses go and pixels come from; made at the first
        self.proc = None
        self.started = None
        self.exited = None
        self.startup_pages = None
        self.launches = 0
        # What the last look at a menu saw: the menu, its highlighted row and
        # the earliest moment that row can have been lit: the start of the
        # look before, which still saw something else; for the first look
        # at a menu, the last press (which opened it). Set by menu_row.
        self.lit = (None, None, 0.0)
        self.looked_at = 0.0
        self.pressed_at = 0.0
        self.released_at = 0.0  # when the last press was let go
        # Where the window shows the game's 640 x 480 picture: each pixel a
        # scale x scale block, its top-left corner at window pixel (left,
        # top). Set by a test whenever the window changes (a scaled window,
        # full screen); probe and grab look at the picture through it.
        self.place = (1, 0, 0)

    def start(self):
        self.err_path = os.path.join(self.home.dir, "stderr.txt")
        self.out_path = os.path.join(self.home.dir, "stdout.txt")
        self.launches += 1
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.started = time.monotonic()
            self.proc = subprocess.Popen(self.command,
                                         cwd=self.cwd, env=self.env, stdin=subprocess.DEVNULL,
                                         stdout=out, stderr=err)
        return self

    def relaunched_after_library_failure(self):
        """Allegro's start-up on X fails now and then on a loaded machine
        (a bare Allegro program too: a few runs in a hundred with both cores
        busy), and the game then says the library cannot start. A player
        starts again; so do we, a few times, and say so."""
        if self.running() or self.launches >= LAUNCH_ATTEMPTS:
            return False
        if not any(LIBRARY_START_FAILURE in line for line in self.stderr_lines()):
            return False
        sys.stderr.write("note: the game library did not start (launch %d); launching again\n"
                         % self.launches)
        self.start()
        return True

    # process

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout):
        """The exit status; fails the test when the program does not end."""
        try:
            status = self.proc.wait(timeout * TIME_SCALE)
        except subprocess.TimeoutExpired:
            raise Timeout("the game did not end within %.1f s" % timeout)
        self.exited = time.monotonic()
        if self.relaunched_after_library_failure():
            return self.wait_exit(timeout)
        return status

    def stderr_lines(self):
        """What the game itself wrote on stderr, one entry per line."""
        with open(self.err_path, errors="replace") as f:
            return [l.rstrip("\n") for l in f
                    if l.strip() and not l.startswith(LIBRARY_NOISE)]

    def stop(self):
        if self.proc:
            stop_process(self.proc)

    def sound(self):
        return Sound(self.home.wav)

    def loud_since(self, start):
        """Seconds of loud sound caught after the first `start` samples."""
        sound = self.sound()
        sound.samples = sound.samples[start:]
        return sound.loud_seconds()

    def wait_loud(self, start, seconds, what, timeout=30):
        """Waits until more than `seconds` of loud sound were caught after
        the first `start` samples."""
        self.wait(lambda: self.loud_since(start) > seconds, timeout, what, interval=0.2)

    def wait_quiet(self, timeout=10, tail=0.3):
        """Waits until the last `tail` seconds caught are quiet; returns the
        number of samples caught by then."""
        def quiet():
            sound = self.sound()
            caught = len(sound.samples)
            sound.samples = sound.samples[-int(tail * sound.rate * sound.channels):]
            return sound.seconds() >= tail * 0.99 and sound.loud_seconds() == 0 and caught
        return self.wait(quiet, timeout, "silence", interval=0.1)

    # X

    def _x(self, args, timeout=10):
        env = dict(self.env, DISPLAY=self.display)
        return subprocess.run(args, env=env, capture_output=True, timeout=timeout)

    def find_window(self, timeout=20):
        """Waits for the game's window; moves the pointer onto it so that the
        keys go there."""
        deadline = time.monotonic() + timeout * TIME_SCALE
        while True:
            r = self._x([self.xhelper, "find", TITLE, "500"])
            if r.returncode == 0:
                break
            if not self.running() and not self.relaunched_after_library_failure():
                raise AssertionError("the game ended with status %s before its window showed: %s"
                                     % (self.proc.returncode, self.stderr_lines()))
            if time.monotonic() > deadline:
                raise Timeout("no window titled %r within %.0f s (helper status %d %s)" % (
                    TITLE, timeout, r.returncode, r.stderr.decode(errors="replace").strip()))
        self.window = r.stdout.decode().strip()
        self._x(["xdotool", "mousemove", "320", "240"])
        return self.window

    def probe(self, points):
        """Colours at a few pixels of the picture (at the middle of their
        blocks in the window), fast; None while they cannot be read."""
        n, left, top = self.place
        return self.probe_window([(left + x * n + n // 2, top + y * n + n // 2)
                                  for x, y in points])

    def wait_sight(self, groups, timeout, what, otherwise=None):
        """Waits until the picture shows one of the groups, each a list of
        ((x, y), colour), and returns the group's number. The X helper looks
        every millisecond, so a sight that lasts a fraction of a second is
        seen even when this process is kept waiting on a busy machine. After
        each second without a sight, otherwise (when given) is asked: a group
        number it returns is taken as seen, for a state that lasts and says
        the same as a sight that went by unseen."""
        n, left, top = self.place
        args = []
        for group in groups:
            args += ["--"] if args else []
            for (x, y), colour in group:
                args += [str(left + x * n + n // 2), str(top + y * n + n // 2),
                         "%02x%02x%02x" % colour]

        def seen():
            r = self._x([self.xhelper, "until", self.window, "1000"] + args, timeout=30)
            if r.returncode == 0:
                return int(r.stdout) + 1
            found = otherwise() if otherwise else None
            return None if found is None else found + 1
        return self.wait(seen, timeout, what, interval=0) - 1

    def probe_window(self, points):
        """Colours at a few window pixels, fast; None while they cannot be read."""
        return self.input().probe(self.window, points)

    def grab(self):
        """The picture at its own size as an Image: one pixel of each block."""
        blocks = self.grab_window(*self.picture_rectangle())
        return blocks if self.place[0] == 1 else blocks.sampled(self.place[0])

    def picture_rectangle(self):
        """Where the window shows the picture: (width, height, left, top)."""
        n, left, top = self.place
        return WIDTH * n, HEIGHT * n, left, top

    def grab_window(self, width, height, left=0, top=0):
        """A rectangle of the window as an Image."""
        rgb = self.input().grab(self.window, left, top, width, height)
        if rgb is None:
            raise AssertionError("cannot read %dx%d+%d+%d of the window"
                                 % (width, height, left, top))
        return Image(rgb, width, height)

    def display_size(self):
        """The X screen's (width, height)."""
        r = self._x(["xdotool", "getdisplaygeometry"])
        return tuple(int(v) for v in r.stdout.decode().split())

    def window_size(self, window=None):
        """The (width, height) of a window, the game's by default; None when
        it cannot be read (the window is gone)."""
        r = self._x(["xdotool", "getwindowgeometry", window or self.window])
        match = re.search(r"Geometry: (\d+)x(\d+)", r.stdout.decode())
        return (int(match.group(1)), int(match.group(2))) if match else None

    def covering_window(self):
        """The id of a shown window of the game's the size of the X screen,
        or None."""
        size = self.display_size()
        r = self._x(["xdotool", "search", "--onlyvisible", "--class", "allegro"])
        for window in r.stdout.decode().split():
            if self.window_size(window) == size:
                return window
        return None

    def screenshot(self, path):
        """A PNG of the window, without time stamps (the same screen gives
        the same file)."""
        self.grab().save_png(path)

    def input(self):
        """Where presses go and pixels are read: the game's X server."""
        if not self.xinput:
            self.xinput = XClient(self.display)
        return self.xinput

    def key_down(self, key="space"):
        self.input().key(key, True)

    def key_up(self, key="space"):
        self.input().key(key, False)

    def press(self, key="space"):
        """One press as a player makes it; returns when the key went down."""
        return self._hold(lambda down: self.input().key(key, down))

    def click(self, x, y, button=1):
        """One click (left, or 3 for right) at window pixel (x, y), held as
        long as a key press; returns when the button went down."""
        self._x(["xdotool", "mousemove", "--window", self.window, str(x), str(y)])
        return self._hold(lambda down: self.input().button(button, down))

    def _hold(self, send):
        # The game polls its switch every 10 ms: a press that follows the
        # last release sooner could fall between two polls and never be
        # seen as a press of its own.
        time.sleep(max(0.0, self.released_at + KEY_GAP * TIME_SCALE - time.monotonic()))
        before = time.monotonic()
        send(True)
        pressed = time.monotonic()
        self.pressed_at = before
        time.sleep(KEY_HOLD * TIME_SCALE)
        send(False)
        self.released_at = time.monotonic()
        return pressed

    def close_window(self):
        """What a click on the window's close button sends."""
        self._x([self.xhelper, "close", self.window])

    def wait(self, condition, timeout, what, interval=0.02):
        """wait_until, but a game that dies or a timeout says so and keeps the
        screen for a look."""
        def check():
            if not self.running():
                raise AssertionError("the game ended (status %s) while waiting for %s; stderr: %s"
                                     % (self.proc.returncode, what, self.stderr_lines()))
            return condition()
        try:
            return wait_until(check, timeout, what, interval)
        except Timeout as e:
            shot = self.save_failure_shot(what)
            raise Timeout("%s%s" % (e, "; screen saved in " + shot if shot else ""))

    def save_failure_shot(self, what):
        folder = os.environ.get("ORBITPUB_E2E_ARTIFACTS", tempfile.gettempdir())
        name = "orbitpub-fail-%d-%s.png" % (os.getpid(), "".join(
            c if c.isalnum() else "-" for c in what)[:40])
        path = os.path.join(folder, name)
        try:
            os.makedirs(folder, exist_ok=True)
            self.screenshot(path)
            return path
        except (AssertionError, OSError, subprocess.TimeoutExpired):
            return None

    # screens

    def wait_picture(self, timeout=10):
        """Waits until the window shows a picture (more than a few colours,
        not the blank window) and returns it."""
        def picture():
            shot = self.grab()
            return shot if len(shot.colours(0, 0, WIDTH, HEIGHT)) > 16 else None
        return self.wait(picture, timeout, "a picture in the window")

    def menu_row(self, menu=MAIN_MENU):
        """The highlighted row of the menu, or None when the menu is not
        (completely) on the screen."""
        began = time.monotonic()
        row = self._highlighted(self.probe(menu.probes()))
        seen_menu, seen_row, _ = self.lit
        if seen_menu is not menu:
            self.lit = (menu, row, self.pressed_at)
        elif seen_row != row:
            self.lit = (menu, row, self.looked_at)
        self.looked_at = began
        return row

    @staticmethod
    def _highlighted(colours):
        if not colours or colours[-1] != FRAME:
            return None
        rows = colours[:-1]
        if rows.count(SELECTED) != 1 or rows.count(PLAIN) != len(rows) - 1:
            return None
        return rows.index(SELECTED)

    def page_shown(self):
        colours = self.probe(PAGE_PROBES)
        return bool(colours) and all(c == PAGE_GREY for c in colours)

    def page_text(self):
        """The text box of the page on the screen, to tell two pages apart."""
        return self.grab().region(*PAGE_TEXT_BOX)

    def wait_page(self, timeout=20, other_than=None):
        """Waits for an information page (one whose text differs from
        other_than, when given) and returns its text box, once two looks
        agree on it (not one caught half drawn)."""
        last = [None]

        def shown():
            if not self.page_shown():
                return None
            text = self.page_text()
            steady, last[0] = text == last[0], text
            return text if steady and text != other_than and self.page_shown() else None
        return self.wait(shown, timeout, "an information page" +
                         (" with another text" if other_than else ""))

    def wait_page_closed(self, timeout=10):
        self.wait(lambda: not self.page_shown(), timeout, "the page to close")

    def wait_menu(self, timeout=20, menu=MAIN_MENU, other_than=None):
        """Waits for the menu with a row other than other_than highlighted;
        returns that row."""
        seen = []

        def shown():
            row = self.menu_row(menu)
            seen.append(row)
            return row is not None and row != other_than
        self.wait(shown, timeout, "the %r menu" % menu.entries[0])
        return seen[-1]

    def walk_starts(self, timeout=20, menu=MAIN_MENU, other_than=None):
        """Waits for the menu that the last press opened and returns the rows
        its walk can have begun on: the highlight moves on at most once a
        half second, so the row seen less the steps there was time for
        since the press. The later the harness looks, the more rows; never
        a wrong one. A page closed over a menu gives back the picture it
        covered, the entry that opened it still lit, until the game draws the
        menu anew once the press is released: other_than is that entry, and
        a picture with it lit is not taken for the new walk."""
        row = self.wait_menu(timeout, menu, other_than)
        steps = int((time.monotonic() - self.pressed_at) / MENU_STEP)
        count = len(menu.entries)
        return {(row - step) % count for step in range(min(steps, count - 1) + 1)}

    def to_title(self, press=None):
        """From launch to the title with its overlays, the way a player goes:
        both help pages closed with space (or with calls of press). Keeps the
        two pages' texts in startup_pages."""
        if not self.window:
            self.find_window()
        self.startup_pages = self.close_help_pages(press, timeout=30)
        self.wait_title()

    def close_help_pages(self, press=None, timeout=20):
        """Waits for the two help pages in turn and closes each with space
        (or a call of press); returns their texts."""
        press = press or self.press
        first = self.wait_page(timeout=timeout)
        press()
        second = self.wait_page(other_than=first)
        press()
        return first, second

    def wait_title(self, timeout=10):
        """Waits for the title's pictures over the pub, which the game draws
        once the press that closed the last help page is released: a press
        made before then would be taken for that one."""
        self.wait(lambda: self.probe([TITLE_PROBE]) == [TITLE_SHIRT], timeout,
                  "the title with Gurk and Tamm")

    def to_main_menu(self, press=None):
        """From launch to the main menu: the title is left with space (or
        with press). Returns the rows the menu's walk can have begun on
        (walk_starts)."""
        self.to_title(press)
        (press or self.press)()
        return self.walk_starts()

    def scans_by_steps(self):
        """The game was started with step scanning: a press of the one switch
        moves a menu's highlight, and a wait picks."""
        return "--scanning=step" in self.command

    def pick_delay(self):
        """Seconds a pick waits for after the last press: the game's
        --autopick with step scanning (3 s unless given), else none."""
        if not self.scans_by_steps():
            return 0.0
        given = [a for a in self.command if a.startswith("--autopick=")]
        return int(given[-1].split("=")[1]) / 1000.0 if given else 3.0

    def step_to(self, index, timeout=15, menu=MAIN_MENU):
        """With step scanning: presses space until the menu lights the given
        entry, each step seen before the next press; the menu then picks it
        by itself. A stepped menu opens on its first entry: a picture with
        another lit is the one a closed page gave back, not yet drawn anew.
        A press the game did not take (made while it still waited for the
        switch to be up before drawing the menu) is made again; one taken
        late only moves the highlight round once more. Returns the time of
        the last press (of the look that found the entry lit, when no press
        was needed)."""
        self.wait(lambda: self.menu_row(menu) == 0, timeout, "the menu on its first entry")
        row, pressed = 0, time.monotonic()
        deadline = time.monotonic() + timeout * TIME_SCALE
        while row != index:
            pressed = self.press()
            last = row
            try:
                row = wait_until(lambda: (lambda r: [r] if r not in (None, last) else None)(
                    self.menu_row(menu)), 2, "the highlight a step on")[0]
            except Timeout:
                if time.monotonic() > deadline:
                    raise
        return pressed

    def pick(self, index, timeout=15, menu=MAIN_MENU, press=None):
        """Presses space (or calls press) while the menu highlights the given
        entry, right after the highlight arrived there; returns the time of
        the press. An arrival seen too late to be sure of the press is let go
        by, and the next round of the walk is waited for. How long the key
        took to go down proves nothing (on a busy machine the game may be as
        slow as the key): the caller judges the pick by what it opened, the
        screen it waits for next. With step scanning, steps to the entry
        instead (step_to)."""
        if self.scans_by_steps() and press is None:
            return self.step_to(index, timeout, menu)

        def arrived():
            row = self.menu_row(menu)
            return row == index and time.monotonic() - self.lit[2] < FRESH
        self.wait(arrived, timeout, "the highlight on %r" % menu.entries[index], interval=0.01)
        return (press or self.press)()


class Run:
    """A private X server, a fresh home and the game, stopped and removed on
    the way out: `with Run() as game: ...`."""

    def __init__(self, xdg=None, cwd=None, display=True, start=True, home_setup=None,
                 catch_sound=True, program_dir=None, screen="1024x768", args=()):
        self.args = list(args)  # options for the program's command line
        self.game_dir, self.xhelper = tool_paths()
        self.game_dir = program_dir or self.game_dir
        self.screen = screen
        self.xdg, self.cwd, self.want_display, self.want_start = xdg, cwd, display, start
        self.home_setup, self.catch_sound = home_setup, catch_sound
        self.server = self.home = self.game = None

    def __enter__(self):
        try:
            self.home = Home(self.xdg, self.catch_sound)
            if self.home_setup:
                self.home_setup(self.home)
            if self.want_display:
                self.server = XServer(size=self.screen)
            display = self.server.display if self.server else None
            self.game = Game(self.game_dir, self.xhelper, display, self.home, self.cwd)
            self.game.command += self.args
            if self.want_start:
                self.game.start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self.game

    def __exit__(self, *exc):
        if self.game:
            self.game.stop()
        if self.server:
            self.server.close()
        if self.home:
            self.home.close()
        return False


def use_build(build):
    """Points the harness at a CMake build folder's game and X helper, for
    the scripts run by hand (ctest sets the two variables itself)."""
    build = os.path.abspath(build)
    os.environ["ORBITPUB_GAME_DIR"] = os.path.join(build, "game")
    os.environ["ORBITPUB_XHELPER"] = os.path.join(build, "tools", "xhelper")


def main():
    """Runs the unittest cases of the calling test file."""
    unittest.main(module="__main__", verbosity=2)
