// Every information page of the game, as data shown by one routine: the main
// help, the credits, the graphics and song help and the best scores each
// give their text (or what draws it) and what sets them apart, and ShowPage
// runs the page in the library's dialog manager: a grey box, a pale green
// text box and an "ok" button whose shortcut is the space character and
// which the switch (a click anywhere, a joystick button) presses too. The
// page is read aloud from its opening until the press that closes it.
#ifndef ORBITPUB_UI_PAGE_H
#define ORBITPUB_UI_PAGE_H

#include <allegro.h>

// One page. Built afresh for each showing; nothing of it outlives the call.
struct Page {
    const char* text = "";            // what the text box shows
    const char* spoken = nullptr;     // what is said while it is open; the text when null
    BITMAP* picture = nullptr;        // a picture over the lower part of the text box
    DIALOG_PROC drawText = nullptr;   // draws the text box instead of the text (its dp is
    void* drawData = nullptr;         // drawData), in the text box's place and colours
    bool palette = true;              // the main palette is set before it opens
    bool releaseFirst = false;        // the switch must be up before it opens
    bool reopen = true;               // a way out other than the button (the Esc key)
                                      // opens it again at once; else any way out closes it
};

// Shows the page until it closes, then waits for the switch to be up. The
// keyboard buffer is emptied first, so presses typed earlier cannot close
// it.
void ShowPage(const Page& page);

// The library's alert of one line with one button. The library centres it
// on the window, which in a scaled window (base/display.h) is not the middle
// of the game's picture: there the same box is built here, centred on the
// picture, and the switch closes it as it closes a page.
void Alert(const char* line, const char* button);

#endif
