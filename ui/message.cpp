/*
 * Shows a one- or two-line message in a framed light-grey box and puts back the screen area the
 * box covered. Also raises the escape flag for the close button.
 */
#include "ui/message.h"

#include <allegro.h>

#include <algorithm>

#include "base/globals.h"
#include "ui/speech.h"
#include "base/switch.h"
#include "ui/frame.h"

int LightBoxHalf(const std::vector<std::string>& lines)
{
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, text_length(font, line.c_str()));
    // A 60-pixel line gives max(100, 140) / 2 = 70; a 120-pixel line gives 160 / 2 = 80.
    return std::max(widest + 40, 140) / 2;
}

void DrawLightBox(BITMAP* target, int centre, int top, int bottom,
                  const std::vector<std::string>& lines, int firstLine, int pitch)
{
    int half = LightBoxHalf(lines);
    int colour = makecol(200, 200, 200);
    Frame(target, centre - half, top, centre + half, bottom, colour);
    rectfill(target, centre - half, top, centre + half, bottom, colour);
    for (size_t i = 0; i < lines.size(); i++)
        textout_centre_ex(target, font, lines[i].c_str(), centre, firstLine + int(i) * pitch, -1,
                          -1);
}

void Message(const char* text, const char* second)
{
    std::vector<std::string> lines = {text};
    if (second)
        lines.push_back(second);
    int h = LightBoxHalf(lines);
    int left = 320 - h;

    // The saved area covers the box and its five-pixel frame: 2h + 11 wide from left - 5, and 71
    // high from y 95 to 165. If it cannot be allocated, nothing is restored.
    BITMAP* saved = create_bitmap(2 * h + 11, 71);
    if (saved)
        blit(screen, saved, left - 5, 95, 0, 0, saved->w, saved->h);
    set_palette(DATA_PALETTE(DAT_MAIN_PALETTE));
    // Two lines share the box's height about its middle, where one stands,
    // each half a line's height and a pixel away from it.
    int away = second ? (text_height(font) + 2) / 2 : 0;
    DrawLightBox(screen, 320, 100, 160, lines, 120 - away, 2 * away);
    Speak(text, second);

    // The key must be up first, so a press still held from before cannot close the box at once.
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
