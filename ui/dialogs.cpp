#include "ui/dialogs.h"

#include <allegro.h>

#include "base/globals.h"
#include "base/poll.h"
#include "base/switch.h"
#include "ui/menu.h"
#include "ui/page.h"
#include "ui/phrases.h"

void Help()
{
    // Only the first page sets the palette; each waits for the switch to be
    // up after it, so the press that closes one cannot close the next.
    Page first, second;
    first.text = Shown(SAY_HELP_PAGE_1);
    second.text = Shown(SAY_HELP_PAGE_2);
    second.palette = false;
    ShowPage(first);
    ShowPage(second);
}

void About()
{
    Page page;
    page.text = Shown(SAY_CREDITS);
    page.picture = DATA_BITMAP(DAT_CREDITS_PICTURE);
    ShowPage(page);
}

void HelpSettings1()
{
    // Any way out closes it, and it opens only once the pick is let go.
    Page page;
    page.text = Shown(SAY_GRAPHICS_HELP);
    page.releaseFirst = true;
    page.reopen = false;
    ShowPage(page);
}

void Startup()
{
    ShowBackground();
    for (int i = 0; i < 29 && !SwitchDown(); i++)
        Pause(100);
    Help();
    draw_sprite(screen, DATA_BITMAP(DAT_TITLE_OVERLAY_LOW), 0, 202);
    draw_sprite(screen, DATA_BITMAP(DAT_TITLE_OVERLAY_TOP), 0, 0);
    draw_sprite(screen, DATA_BITMAP(DAT_TITLE_OVERLAY_LEFT), 119, 234);
    draw_sprite(screen, DATA_BITMAP(DAT_TITLE_OVERLAY_RIGHT), 412, 236);
    WaitSwitchDown();
    WaitSwitchUp();
    stop_midi();
}

void bailout()
{
    allegro_message("Unable to set the graphic mode. Tried with 32/24 bit fullscreen/windowed.");
}
