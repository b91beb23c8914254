"""The window at a scale above 1, on a desktop of 1920 x 1080: the setting
"scale" makes the window 640N x 480N and shows in it the very pictures of
scale 1, each pixel an N x N block; 0 picks the largest factor that fits the
desktop. The song menu's alert stands where it stands at scale 1, in the
middle of the picture, and the space key closes it.

A scaled game is driven with the harness's own steps: its probes are made
at the middle of the blocks, and its grabs are the window taken back to
640 x 480, one pixel of each block."""

import unittest

import gamescreens
import harness
import songscreens
from test_bad_input import alert_shown, game_folder, put
from test_settings_screens import (GFX_ENTRIES, GFX_SETTINGS, pick_setting, picture_window,
                                   wait_settings)

DESKTOP = "1920x1080"


def scaled_run(setting, screen=DESKTOP, **kwargs):
    """A run on a large desktop with "scale = setting" in the settings file."""
    return harness.Run(screen=screen, home_setup=lambda home: home.write_settings(
        "scale = %s\n" % setting), **kwargs)


def blocks_uniform(image, n):
    """True when every n x n block of the image is of one colour."""
    row = image.width * 3
    for y in range(0, image.height, n):
        first = image.data[y * row:(y + 1) * row]
        for k in range(1, n):
            if image.data[(y + k) * row:(y + k + 1) * row] != first:
                return False
        for k in range(1, n):
            for c in range(3):
                if first[c::3 * n] != first[3 * k + c::3 * n]:
                    return False
    return True


def drive_scaled(game, n):
    """Makes the harness's probes and grabs look at the game's picture in a
    window n times its size."""
    game.place = (n, 0, 0)


def find_scaled(game, n):
    """Finds the window of a game at scale n and drives it at that scale."""
    game.find_window()
    if n > 1:
        drive_scaled(game, n)


def picture(game, n, test):
    """The window's picture at 640 x 480; at a scale above 1 after checking
    that the window shows it in whole blocks."""
    if n == 1:
        return game.grab()
    full = game.grab_window(*game.picture_rectangle())
    test.assertTrue(blocks_uniform(full, n), "each pixel of the picture an %d x %d block" % (n, n))
    return full.sampled(n)


def different_pixels(a, b, skip=()):
    """The pixels where two pictures differ, outside the rectangles skipped."""
    found = []
    for y in range(a.height):
        ra, rb = a.region(0, y, a.width, 1), b.region(0, y, b.width, 1)
        if ra == rb:
            continue
        for x in range(a.width):
            if ra[x * 3:x * 3 + 3] != rb[x * 3:x * 3 + 3] and not any(
                    sx <= x < sx + sw and sy <= y < sy + sh for sx, sy, sw, sh in skip):
                found.append((x, y))
    return found


def highlighted_row(image):
    """The row of the main menu lit in a picture, or None."""
    rows = [image.pixel(x, y) for x, y in harness.MAIN_MENU.probes()[:-1]]
    lit = [r for r, colour in enumerate(rows) if colour == harness.SELECTED]
    return lit[0] if len(lit) == 1 else None


def menu_picture(game, n, test, row=2):
    """The main menu with its highlight on the given row: grabbed again when
    the highlight moved on while the grab was taken."""
    while True:
        game.wait(lambda: game.menu_row() == row, 10, "the highlight on row %d" % row)
        shot = picture(game, n, test)
        if highlighted_row(shot) == row:
            return shot


# Where the level screen changes from frame to frame, and the items drawn by
# chance: the wheel with its arrow, the launcher and the next item, Gurk and
# Tamm at the field's foot, and the time bonus counting down.
LEVEL_LIVING = [(200, 300, 240, 140), (460, 150, 121, 41)]


def level_picture(game, n, test):
    """The level screen while the player aims: two pictures in a row that
    differ only where it lives, the arrow's wheel turned between them."""
    game.pick(gamescreens.PLAY)
    game.wait(lambda: gamescreens.level_screen(game), 10, "the level screen")
    last = [picture(game, n, test)]

    def aiming():
        shot = picture(game, n, test)
        turned = shot.region(*gamescreens.WHEEL) != last[0].region(*gamescreens.WHEEL)
        same = not different_pixels(shot, last[0], LEVEL_LIVING)
        last[0] = shot
        return shot if turned and same else None
    return game.wait(aiming, 10, "the arrow swinging on the whole level screen")


def to_main_menu(game):
    """From the first help page on, to the main menu."""
    first = game.wait_page(timeout=30)
    game.press()
    game.wait_page(other_than=first)
    game.press()
    game.wait_title()
    game.press()
    game.wait_menu()


class ScaleTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        """The pictures at scale 1 that the scaled windows must show."""
        with scaled_run(1) as game:
            game.find_window()
            cls.size1 = game.window_size()
            game.wait_page(timeout=30)
            cls.help = game.grab()
            to_main_menu(game)
            cls.menu = menu_picture(game, 1, None)
            cls.level = level_picture(game, 1, None)

    def test_scale_1_is_the_window_of_old(self):
        self.assertEqual(self.size1, (640, 480))

    def test_scale_2_shows_the_pictures_of_scale_1(self):
        with scaled_run(2) as game:
            game.find_window()
            self.assertEqual(game.window_size(), (1280, 960))
            drive_scaled(game, 2)
            game.wait_page(timeout=30)
            self.assertEqual(different_pixels(picture(game, 2, self), self.help), [],
                             "the first help page")
            to_main_menu(game)
            self.assertEqual(different_pixels(menu_picture(game, 2, self), self.menu), [],
                             "the main menu")
            level = level_picture(game, 2, self)
            self.assertEqual(different_pixels(level, self.level, LEVEL_LIVING), [],
                             "the level screen")
            gamescreens.shoot(game)
            self.assertTrue(gamescreens.level_screen(game), "a shot played in the scaled window")

    def test_window_sizes(self):
        cases = [
            # setting, desktop, window; 0 is the largest factor that fits
            ("0", DESKTOP, (1280, 960)),
            ("3", "2048x1536", (1920, 1440)),
            ("9", DESKTOP, (640, 480)),    # out of range: scale 1
            ("big", DESKTOP, (640, 480)),  # no number: scale 1
        ]
        for setting, desktop, size in cases:
            with self.subTest(setting=setting), scaled_run(setting, screen=desktop) as game:
                game.find_window()
                self.assertEqual(game.window_size(), size)
                n = size[0] // harness.WIDTH
                if n == 3:
                    drive_scaled(game, n)
                    game.wait_page(timeout=30)
                    self.assertEqual(different_pixels(picture(game, n, self), self.help), [])


    def test_a_change_of_mode_keeps_the_scale_in_a_window(self):
        with scaled_run(2) as game:
            find_scaled(game, 2)
            to_main_menu(game)
            # entry, kind, window, scale: full screen covers the desktop at
            # the largest factor that fits
            for entry, kind, size, n in ((1, "windowed", (1280, 960), 2),
                                         (2, "fullscreen", (1920, 1080), 2),
                                         (0, "windowed", (1280, 960), 2)):
                with self.subTest(GFX_ENTRIES[entry]):
                    game.pick(GFX_SETTINGS)
                    wait_settings(game, GFX_ENTRIES)
                    pick_setting(game, GFX_ENTRIES, entry)
                    found = game.wait(lambda: picture_window(game), 10, "the new mode's window")
                    self.assertEqual(found[0], kind)
                    self.assertEqual(game.window_size(), size)
                    self.assertEqual(game.place[0], n)
                    self.assertEqual(different_pixels(menu_picture(game, n, self), self.menu), [],
                                     "the main menu")


class AlertTest(unittest.TestCase):
    def alert_picture(self, n):
        """The song menu's alert for a missing lyrics file at scale n: its
        picture; then space closes it and the song menu comes back."""
        folder = game_folder(self, put("lyrics.txt", None))
        with scaled_run(n, cwd=folder) as game:
            find_scaled(game, n)
            songscreens.to_song_menu(game)
            songscreens.pick(game, songscreens.KARAOKE_FIRST)
            game.wait(lambda: alert_shown(game), 10, '"myKaraoke not ok"')
            shot = picture(game, n, self)
            game.press()
            game.wait(lambda: not alert_shown(game), 5, "the alert to close")
            songscreens.wait_menu(game)
        return shot

    def test_alert_stands_in_the_middle_and_space_closes_it(self):
        self.assertEqual(different_pixels(self.alert_picture(2), self.alert_picture(1)), [])


if __name__ == "__main__":
    harness.main()
