/* The floor: a bare program on the game library with what every screen of
 * the game has installed (a 640 x 480 window, the timer, the keyboard and
 * sound) and nothing to do: it waits with rest(10), as the game's menus do,
 * until the escape key or a signal ends it. No program on this library can
 * take less of a core than this; bench/screens.py measures each screen of
 * the game beside it. Run it in the game's folder, so that the MIDI driver
 * finds the same patches as the game. */
#include <allegro.h>

int main(void)
{
    if (allegro_init() != 0)
        return 1;
    install_timer();
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0)
        return 1;
    set_window_title("Allegro floor");
    install_keyboard();
    install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, NULL);
    clear_to_color(screen, makecol(0, 0, 0));
    while (!key[KEY_ESC])
        rest(10);
    return 0;
}
END_OF_MAIN()
