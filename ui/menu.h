// Every one-key menu of the game, as data run by one routine: the main menu,
// the settings menus, the song menu, "Who is playing?" and the "Escape?"
// question each give their entries, their place and what sets them apart,
// and RunMenu draws and walks the menu (ui/onekeymenu.h) with the player's
// settings: the one-switch walk or the two-switch steps, speech and cues,
// and the waits for the switch around it. What stands by a menu asks it
// where its frame is.
#ifndef ORBITPUB_UI_MENU_H
#define ORBITPUB_UI_MENU_H

#include <allegro.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/phrases.h"

// One menu of a screen. Built afresh for each visit; a run keeps nothing in it.
struct Menu {
    std::vector<std::string> entries;  // the texts shown, each said as it is lit
    std::vector<BITMAP*> pictures;     // a picture beside each entry's text (not owned;
                                       // null: none), in the order of the entries; none
                                       // when empty
    int x = 200, y = 100;              // the frame's top-left corner; -1: centred on the
                                       // screen across (x) or down (y)
    const char* title = nullptr;       // a title row above the entries ("Escape?"), said
                                       // with the first entry; the walk then also waits
                                       // for the switch to be up after the pick
    bool fitWidth = true;              // the boxes as wide as the widest entry and a
                                       // margin of 10 on each side; else 100 pixels
    bool background = false;           // the title and menu picture is drawn first
    std::function<void(const Menu&)> scenery;  // then drawn over it, before the frame,
                                       // handed this menu (the player above the main
                                       // menu's frame, a switch setting's notice or
                                       // question); nothing when empty
    bool palette = false;              // the main palette is set first
    bool release = true;               // the switch must be up before the menu is drawn,
                                       // and before the screen is left
    int waitPick = -1;                 // with step scanning, the entry lit first, which a
                                       // wait picks unless the player moves on ("Escape?":
                                       // "No", so that a press made by mistake cannot end
                                       // the level by itself); -1: the first
    int timeLimit = 0;                 // ms without a pick after which the run ends
                                       // (RunMenu returns -1); 0: none
};

// A menu at (200, 100) of the table's phrases, as the settings screens have.
Menu MenuOf(std::initializer_list<Phrase> entries);

// Where RunMenu draws the menu's frame: its edges on the screen, all drawn,
// and its colour.
struct MenuFrame {
    int left, top, right, bottom;
    int colour;
};
MenuFrame FrameOf(const Menu& menu);

// Runs the menu once: draws the background and its scenery and sets the
// palette when asked, waits for the switch to be up (release or title),
// draws the frame and walks the highlight until the pick; returns the entry
// picked (0 for the first), or -1 when the time limit passed first.
int RunMenu(const Menu& menu);

// A screen made of one menu: runs it again and again, act(pick) answering
// whether the screen stays, and leaves with the switch up (release), unless
// the pick left no screen at all.
void RunMenuScreen(const Menu& menu, const std::function<bool(int pick)>& act);

// Copies the title and menu background over the whole screen.
void ShowBackground();

#endif
