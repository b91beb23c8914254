// The one-key menu: a column of entries in a bevelled frame, drawn straight
// on the screen, whose highlight walks down by itself and wraps; a press of
// the key picks the highlighted entry. An entry is a text, or a picture with
// its text beside it in a taller row. Every choice in the game is made with
// it, so it can be played with a single switch. The player's settings choose
// how the highlight goes (base/switch.h): by itself (a pause on the first
// entry, a rest after some walks), while the switch is held (letting go
// picks), or a step at each press of switch 1, picked by switch 2 or, with
// one switch, by a wait. With the highlight setting the lit entry is ringed
// in yellow; walked by itself, or stepped with a wait that picks, a bar in
// it shows the time left before it moves on or is picked (the walk while
// held shows none).
#ifndef ORBITPUB_UI_ONEKEYMENU_H
#define ORBITPUB_UI_ONEKEYMENU_H

#include <allegro.h>

#include <string>
#include <vector>

class Onekeymenu {
public:
    // All state below is set at construction, by add, fit_pictures
    // (height, gap, titleSpace) and fix_widths, and by the owner (RunMenu
    // sets waitPick and timeLimit) before a run; a run keeps nothing in the
    // object (each starts with the first entry lit).
    std::vector<std::string> items;  // entry texts, in the order added
    std::vector<BITMAP*> pictures;   // each entry's picture (not owned), null when none
    int count;                       // number of entries, always items.size()
    int width;                       // entry box width
    int height;                      // entry box height (one row)
    int top;                         // frame top edge to first row
    int titleSpace;                  // frame top to the first row's place with a title:
                                     // an empty row and the title's
    int gap;                         // between two rows
    int bottom;                      // last row to frame bottom edge
    int side;                        // frame side edges to the entry boxes
    int frameColor;
    int selBoxColor;
    int boxColor;
    int selTextColor;                // also the colour of do_menu2's title
    int textColor;
    FONT* menuFont;                  // not owned
    int waitPick;                    // with step scanning, the entry lit first, which a
                                     // wait picks unless the player moves on; -1 (as
                                     // constructed): the first
    int timeLimit;                   // ms a run may last without a pick before it returns
                                     // -1; 0 (as constructed): for ever

    Onekeymenu(FONT* font, int selBoxColor, int boxColor, int selTextColor, int textColor);
    // A menu in the game's colours: grey boxes with brown text, the lit one
    // red with black text. Needs the graphics mode (for makecol).
    static Onekeymenu Standard(FONT* font);

    void add(const char* text, BITMAP* picture = nullptr);
    // Rows as high as the tallest picture and a pixel of the box's edge (a
    // text row's height at least), each picture beside its text; just
    // enough gap between them for the highlight's ring, and the title in a
    // row of text alone. Before fix_widths.
    void fit_pictures();
    // width = widest entry text + 2 x margin, and the widest picture beside
    // it.
    void fix_widths(int margin);
    // The frame's size, with a title row or without.
    int FrameWidth() const;
    int FrameHeight(bool titled) const;
    // Runs the menu with its frame at (x, y) until an entry is picked and
    // returns it, or -1 once timeLimit has passed without a pick (a hold
    // that has begun is let finish); interval is the time each entry stays
    // lit, unused when the switch steps the highlight. Walked, a press picks
    // at once, even one held from before the run; neither run waits for the
    // key's release after the pick.
    int do_menu(int x, int y, int interval, int key);
    // As do_menu with a title row; waits for the key to be up before drawing
    // and after the pick.
    int do_menu2(const char* title, int x, int y, int interval, int key);

    // A filled rectangle with one-pixel bevelled edges, on target: a menu's
    // frame and boxes.
    static void box(BITMAP* target, int x1, int y1, int x2, int y2, int color);
    static int hilite(int color);  // half way to white
    static int lolite(int color);  // half way to black

private:
    // Where the first row stands below the frame's top, with a title or
    // without; the top of row row of a frame at y.
    int Head(bool titled) const;
    int RowTop(int y, int row) const;
    // The widest picture: the room kept for pictures at the left of the boxes.
    int PictureWidth() const;
    void DrawFrame(int x, int y, bool titled);
    // Draws every entry, entry j in row j of a frame at y, entry lit lit
    // (none when -1), with the ring around it when the highlight setting is
    // on. Each walk below is handed y as DrawEntries wants it: the frame's
    // top, moved down past the title when there is one.
    void DrawEntries(int x, int y, int lit);
    // The time bar in the lit box of row row (DrawTimeBar); returns its length.
    int DrawBar(int x, int y, int row, int left, int whole, int shown);
    // Lights the entry: draws the entries, cues the step when asked and
    // says the entry (the title first, if still given, which is then
    // cleared); returns how long the speech lasts.
    int Light(int x, int y, int lit, const char*& title, bool cue);
    // Ends the run with a pick of lit: the voice stopped, the pick's cue.
    int Picked(int lit);
    // Counts one poll of the run in polled; true (the voice stopped) once
    // they pass the time limit.
    bool TimeUp(int& polled) const;
    // Polls until the key is down (or up); false when the time limit passed first.
    bool WaitSwitch(bool down, int key, int& polled) const;
    // The walks: each returns the entry picked, or -1 at the time limit.
    // By itself: each entry lit for interval (at least as long as its
    // speech), the first for the first pause more; a press picks. After the
    // loops setting's walks it rests, no entry lit, until a press.
    int Walk(int x, int y, int interval, int key, const char* title = nullptr);
    // While held: the first entry stays lit until the key goes down; then
    // the highlight moves every interval (the first step longer by the first
    // pause) while it is held, and letting go picks.
    int HoldWalk(int x, int y, int interval, int key, const char* title);
    // By steps: each press of switch 1 moves the highlight one entry on,
    // cutting off what is said; switch 2 picks, or with one switch a wait of
    // the autopick setting.
    int StepWalk(int x, int y, int key, const char* title);
};

// The bar of the time left, as the highlight setting shows it in a lit
// entry and by the launcher: the part left/whole of the rectangle from
// (x1, y1) to (x2, y2), from its left edge, in the ring's yellow, the rest in
// back. Draws nothing when the bar would be shown as long as it is (shown,
// in pixels; -1 when not drawn yet); returns its length.
int DrawTimeBar(BITMAP* target, int x1, int y1, int x2, int y2, int left, int whole, int back,
                int shown = -1);

#endif
