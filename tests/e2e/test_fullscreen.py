"""Full screen on desktops larger than the picture: a window of the desktop's
size, the picture in it scaled by the largest whole factor that fits and
centred on black, the X screen's size left alone; under a window manager
(openbox) the window is in the full-screen state and covers the screen, and
leaves it when a window is picked again. The fullscreen setting and the
--fullscreen option start in it, --window overrides them; a left click in the
black margin is the switch."""

import subprocess
import unittest

import harness
from test_scale import different_pixels, menu_picture, to_main_menu
from test_settings_screens import GFX_ENTRIES, GFX_SETTINGS, pick_setting, picture_window, \
    wait_settings

QUIT = harness.MENU_ENTRIES.index("Quit")
WINDOWED_32, FULLSCREEN_32 = 0, 2
BLACK = (0, 0, 0)


def wait_window(game, kind, timeout=10):
    """Waits until picture_window finds a window of that kind."""
    def shown():
        found = picture_window(game)
        return found if found and found[0] == kind else None
    game.wait(shown, timeout, "the %s window" % kind)


def change_mode(game, entry):
    """Picks a mode entry of the graphics settings and waits for its window
    and the main menu in it."""
    game.pick(GFX_SETTINGS)
    wait_settings(game, GFX_ENTRIES)
    pick_setting(game, GFX_ENTRIES, entry)
    wait_window(game, "fullscreen" if entry == FULLSCREEN_32 else "windowed")
    game.walk_starts()


def margins(game):
    """The colours of the window outside the picture."""
    width, height = game.window_size()
    pw, ph, left, top = game.picture_rectangle()
    whole = game.grab_window(width, height)
    bands = [(0, 0, width, top), (0, top + ph, width, height - top - ph),
             (0, top, left, ph), (left + pw, top, width - left - pw, ph)]
    colours = set()
    for x, y, w, h in bands:
        if w > 0 and h > 0:
            colours |= whole.colours(x, y, w, h)
    return colours


def window_state(game):
    r = game._x(["xprop", "-id", game.window, "_NET_WM_STATE"])
    return r.stdout.decode()


def window_box(game):
    """The window's (x, y, width, height) on the screen."""
    r = game._x(["xwininfo", "-id", game.window])
    values = {}
    for line in r.stdout.decode().splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                            "Width", "Height"))


class FullScreenTest(unittest.TestCase):
    def test_the_settings_full_screen_fills_each_desktop(self):
        for desktop, n in (("1920x1080", 2), ("1024x768", 1), ("2560x1440", 3)):
            size = tuple(int(v) for v in desktop.split("x"))
            with self.subTest(desktop), harness.Run(screen=desktop) as game:
                game.find_window()
                to_main_menu(game)
                menu = menu_picture(game, 1, self)

                change_mode(game, FULLSCREEN_32)
                self.assertEqual(game.window_size(), size, "the window covers the desktop")
                self.assertEqual(window_box(game)[:2], (0, 0))
                self.assertEqual(game.place, harness.full_screen_place(*size))
                self.assertEqual(game.place[0], n)
                self.assertEqual(different_pixels(menu_picture(game, n, self), menu), [],
                                 "the main menu, scaled and centred")
                self.assertEqual(margins(game), {BLACK})
                self.assertEqual(game.display_size(), size, "no change of video mode")

                change_mode(game, WINDOWED_32)
                self.assertEqual(game.window_size(), (640, 480))
                self.assertEqual(different_pixels(menu_picture(game, 1, self), menu), [],
                                 "the main menu in the window again")
                game.pick(QUIT)
                self.assertEqual(game.wait_exit(10), 0)
                self.assertEqual(game.stderr_lines(), [])
                self.assertEqual(game.display_size(), size)

    def test_under_a_window_manager_the_window_is_full_screen(self):
        with harness.Run(screen="1920x1080", start=False) as game:
            wm = subprocess.Popen(["openbox"], env=dict(game.env, DISPLAY=game.display),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                # The work area is among the last things openbox sets up: a
                # window mapped before it may never be managed, and the
                # library waits for its window to be mapped.
                root = lambda: game._x(["xprop", "-root", "_NET_WORKAREA"]).stdout
                harness.wait_until(lambda: b" = " in root(), 20, "openbox to manage the screen")
                game.start()
                game.find_window()
                to_main_menu(game)
                change_mode(game, FULLSCREEN_32)
                game.wait(lambda: "_NET_WM_STATE_FULLSCREEN" in window_state(game), 10,
                          "the full-screen state")
                game.wait(lambda: window_box(game) == (0, 0, 1920, 1080), 10,
                          "the window covering the screen")
                self.assertEqual(game.place, (2, 320, 60))
                self.assertIn(0, game.walk_starts(), "the main menu, scaled and centred")

                change_mode(game, WINDOWED_32)
                game.wait(lambda: "_NET_WM_STATE_FULLSCREEN" not in window_state(game), 10,
                          "the full-screen state taken back")
                self.assertEqual(game.window_size(), (640, 480))
                game.pick(QUIT)
                self.assertEqual(game.wait_exit(10), 0)
            finally:
                harness.stop_process(wm)

    def test_start_in_full_screen(self):
        cases = [
            # command line, settings, the kind of the first window
            (["--fullscreen"], "", "fullscreen"),
            ([], "fullscreen = 1\n", "fullscreen"),
            (["--window"], "fullscreen = 1\n", "windowed"),
        ]
        for args, settings, kind in cases:
            with self.subTest(args=args, settings=settings), harness.Run(
                    screen="1920x1080", start=False,
                    home_setup=lambda home: home.write_settings(settings)) as game:
                game.command += args
                game.start()
                wait_window(game, kind, 20)
                if kind == "windowed":
                    game.wait_page(timeout=30)
                    self.assertEqual(game.window_size(), (640, 480))
                    self.assertIsNone(game.covering_window())
                    continue
                self.assertEqual(game.place, (2, 320, 60))
                # A click in the black margin is the switch: it closes both
                # help pages, leaves the title and picks from the main menu.
                margin = lambda: game.click(10, 10)
                self.assertIn(0, game.to_main_menu(press=margin))
                game.pick(QUIT, press=margin)
                self.assertEqual(game.wait_exit(10), 0)
                self.assertEqual(game.stderr_lines(), [])


if __name__ == "__main__":
    harness.main()
