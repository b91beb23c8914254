"""The song menu and its two pages as a player sees them, for the song
screens' end-to-end tests, the screenshot gallery and the benchmarks.

The song menu's frame stands at (200, 100), seven rows 23 pixels apart; the
karaoke page sits inside an orange-brown bevelled border whose top edge is at
y 35..39 around x 320; the MP3 page's picture is at (128, 50) inside a green
border."""

import harness

SONG_AND_MUSIC = 3
SONG_ENTRIES = ["Listen to mp3", "Karaoke, pitch 1 with melody",
                "Karaoke, pitch 1 without melody", "Karaoke, pitch 2 with melody",
                "Karaoke, pitch 2 without melody", "Help", "Return"]
LISTEN, KARAOKE_FIRST, HELP, RETURN = 0, 1, 5, 6

MENU_X, MENU_Y = 200, 100
KARAOKE_BORDER = (180, 100, 20)   # the middle ring of the lyrics page's border
KARAOKE_PROBES = [(320, 37), (100, 37), (540, 37)]
MP3_BORDER = (80, 220, 40)
MP3_PROBES = [(125, 200), (514, 200), (320, 47), (320, 332)]
# The lyrics page without its border: from the top of the page at y 40 down.
KARAOKE_REGION = (140, 40, 360, 400)
# Inside every lyrics page however narrow, and clear of the song menu: the
# background picture there until the page is first drawn, 0.3 s after its
# border.
PAGE_PROBES = [(320, 45), (320, 430)]


SONG_MENU = harness.Menu(MENU_X, MENU_Y, SONG_ENTRIES)


def menu_row(game):
    """The highlighted row of the song menu, or None when it is not shown."""
    return game.menu_row(SONG_MENU)


def wait_menu(game, timeout=20):
    game.wait_menu(timeout, SONG_MENU)


def to_song_menu(game):
    game.to_main_menu()
    game.pick(SONG_AND_MUSIC)
    wait_menu(game)


def pick(game, index, timeout=20):
    """Presses space right after the song menu's highlight came to index."""
    return game.pick(index, timeout, SONG_MENU)


def karaoke_shown(game):
    colours = game.probe(KARAOKE_PROBES[:1])
    return bool(colours) and colours[0] == KARAOKE_BORDER


def background(game):
    """What the background shows where the lyrics page will be drawn; to be
    read while the song menu is up."""
    return game.probe(PAGE_PROBES)


def karaoke_running(game, behind):
    """True once the lyrics page is drawn (and a press ends it): its border
    is up and the page covers the background `behind` it."""
    if not karaoke_shown(game):
        return False
    colours = game.probe(PAGE_PROBES)
    return bool(colours) and all(c != b for c, b in zip(colours, behind))


def end_page(game, tries=3, patience=5.0):
    """Ends a song page (or closes an alert) with space and waits for the
    song menu. A press can be lost: the MP3 page looks at the key only once
    it is up after the recording was opened, and on a busy machine a page
    that composes its frames between two looks at the key can miss a press
    altogether. The menu, drawn the moment the page ends, is then still
    missing after `patience` seconds, and space is pressed again."""
    for _ in range(tries):
        game.press()
        try:
            harness.wait_until(lambda: menu_row(game) is not None or not game.running(),
                               patience, "the song menu")
            return
        except harness.Timeout:
            pass
    raise harness.Timeout("the song menu did not come back after %d presses" % tries)


def leave_song_menu(game):
    """From the song menu back to the main menu."""
    pick(game, RETURN)
    game.wait_menu()


def mp3_shown(game):
    colours = game.probe(MP3_PROBES)
    return bool(colours) and all(c == MP3_BORDER for c in colours)


def to_karaoke(game, entry=KARAOKE_FIRST):
    to_song_menu(game)
    pick(game, entry)
    game.wait(lambda: karaoke_shown(game), 10, "the karaoke page")


def to_mp3(game):
    to_song_menu(game)
    pick(game, LISTEN)
    game.wait(lambda: mp3_shown(game), 10, "the MP3 page")
