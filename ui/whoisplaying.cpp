/*
 * Builds the "Who is playing?" menu from player numbers, each entry's picture and name found by
 * offset from the first player's data item and phrase, with "Quit" after the players. ShowPlayer
 * reuses the same picture and name in a box drawn above a given menu's frame.
 */
#include "ui/whoisplaying.h"

#include "base/globals.h"
#include "ui/menu.h"
#include "ui/onekeymenu.h"

namespace {

// The box above the main menu: a picture's height and a margin of 3 pixels
// around it, 6 pixels above the menu's frame.
const int margin = 3, above = 6;

}  // namespace

BITMAP* PlayerPicture(int player)
{
    return DATA_BITMAP(DAT_PLAYER_FIRST + player);
}

Phrase PlayerNamePhrase(int player)
{
    return Phrase(SAY_ROCKET + player);
}

int WhoIsPlaying(int count)
{
    Menu menu;
    for (int player = 0; player < count; player++) {
        menu.entries.push_back(Shown(PlayerNamePhrase(player)));
        menu.pictures.push_back(PlayerPicture(player));
    }
    menu.entries.push_back(Shown(SAY_QUIT));
    menu.title = Shown(SAY_WHO_IS_PLAYING);
    menu.x = menu.y = -1;
    menu.background = true;
    int pick = RunMenu(menu);
    // "Quit" is entry count, so with 3 players a pick of 3 gives NO_PLAYER.
    return pick < count ? pick : NO_PLAYER;
}

void ShowPlayer(int player, const Menu& menu)
{
    MenuFrame frame = FrameOf(menu);
    BITMAP* picture = PlayerPicture(player);
    // With a 40-pixel picture and the frame's top at 300: bottom is 294, top 248, so the box is 47
    // rows high.
    int bottom = frame.top - above, top = bottom - picture->h - 2 * margin;
    // Composed aside and copied once.
    BITMAP* box = create_bitmap(frame.right - frame.left + 1, bottom - top + 1);
    if (!box)
        return;
    Onekeymenu::box(box, 0, 0, box->w - 1, box->h - 1, frame.colour);
    draw_sprite(box, picture, margin + 1, margin + 1);
    // The name is centred between the picture's right margin and the box's right edge.
    int textLeft = picture->w + 2 * margin + 1;
    textout_centre_ex(box, font, Shown(PlayerNamePhrase(player)), (textLeft + box->w) / 2,
                      (box->h - text_height(font)) / 2, makecol(0, 0, 0), -1);
    blit(box, screen, 0, 0, frame.left, top, box->w, box->h);
    destroy_bitmap(box);
}
