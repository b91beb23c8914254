#include "ui/message.h"

#include <allegro.h>

#include "base/globals.h"
#include "ui/speech.h"
#include "base/switch.h"
#include "ui/frame.h"

void Message(const char* text, const char* second)
{
    int w = text_length(font, text) + 40;
    if (second && text_length(font, second) + 40 > w)
        w = text_length(font, second) + 40;
    if (w < 140)
        w = 140;
    int h = w / 2;
    int left = 320 - h, right = 320 + h;
    int colour = makecol(200, 200, 200);

    BITMAP* saved = create_bitmap(2 * h + 11, 71);
    if (saved)
        blit(screen, saved, left - 5, 95, 0, 0, saved->w, saved->h);
    Frame(screen, left, 100, right, 160, colour);
    rectfill(screen, left, 100, right, 160, colour);
    set_palette(DATA_PALETTE(DAT_MAIN_PALETTE));
    // Two lines share the box's height about its middle, where one stands.
    int pitch = second ? text_height(font) + 2 : 0;
    textout_centre_ex(screen, font, text, 320, 120 - pitch / 2, -1, -1);
    if (second)
        textout_centre_ex(screen, font, second, 320, 120 + pitch / 2, -1, -1);
    Speak(text, second);

    WaitSwitchUp();
    WaitSwitchDown();
    StopSpeech();

    if (saved) {
        blit(saved, screen, 0, 0, left - 5, 95, saved->w, saved->h);
        destroy_bitmap(saved);
    }
}

void SetEscaping()
{
    gv.escaping = true;
}
