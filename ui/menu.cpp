#include "ui/menu.h"

#include <allegro.h>

#include "base/globals.h"
#include "base/options.h"
#include "base/switch.h"
#include "ui/onekeymenu.h"

Menu MenuOf(std::initializer_list<Phrase> entries)
{
    Menu menu;
    for (Phrase entry : entries)
        menu.entries.push_back(Shown(entry));
    return menu;
}

namespace {

// The one-key menu of the menu: its entries, and its rows and boxes sized
// as the menu asks.
Onekeymenu Built(const Menu& m)
{
    Onekeymenu menu = Onekeymenu::Standard(oldfont);
    for (size_t i = 0; i < m.entries.size(); i++)
        menu.add(m.entries[i].c_str(), i < m.pictures.size() ? m.pictures[i] : nullptr);
    if (!m.pictures.empty())
        menu.fit_pictures();
    if (m.fitWidth)
        menu.fix_widths(10);
    return menu;
}

// Where the frame of menu, built of m, stands.
MenuFrame Placed(const Menu& m, const Onekeymenu& menu)
{
    int x = m.x < 0 ? (640 - menu.FrameWidth()) / 2 : m.x;
    int y = m.y < 0 ? (480 - menu.FrameHeight(m.title)) / 2 : m.y;
    return {x, y, x + menu.FrameWidth(), y + menu.FrameHeight(m.title), menu.frameColor};
}

}  // namespace

MenuFrame FrameOf(const Menu& menu)
{
    return Placed(menu, Built(menu));
}

int RunMenu(const Menu& m)
{
    if (m.background)
        ShowBackground();
    if (m.background && m.scenery)
        m.scenery(m);
    if (m.release)
        WaitSwitchUp();
    if (m.palette)
        set_palette(DATA_PALETTE(DAT_MAIN_PALETTE));
    Onekeymenu menu = Built(m);
    menu.waitPick = m.waitPick;
    menu.timeLimit = m.timeLimit;
    MenuFrame frame = Placed(m, menu);
    if (m.title)
        return menu.do_menu2(m.title, frame.left, frame.top, options.scan, KEY_SPACE);
    return menu.do_menu(frame.left, frame.top, options.scan, KEY_SPACE);
}

void RunMenuScreen(const Menu& menu, const std::function<bool(int pick)>& act)
{
    while (act(RunMenu(menu))) {
    }
    // A change of graphics mode that failed leaves no window to bring the
    // release of the key.
    if (menu.release && screen)
        WaitSwitchUp();
}

void ShowBackground()
{
    blit(DATA_BITMAP(DAT_BACKGROUND), screen, 0, 0, 0, 0, 640, 480);
}
