// The one-key menu: a column of entries in a bevelled frame, drawn straight
// on the screen, whose highlight walks down by itself and wraps; a press of
// the key picks the highlighted entry. Every choice in the game is made with
// it, so it can be played with a single switch. With two switches the
// highlight stands still instead: each press of switch 1 moves it one entry
// on, wrapping, and switch 2 picks.
#ifndef ORBITPUB_UI_ONEKEYMENU_H
#define ORBITPUB_UI_ONEKEYMENU_H

#include <allegro.h>

#include <string>
#include <vector>

class Onekeymenu {
public:
    // All state below is set at construction and by add/fix_widths; a run
    // keeps nothing in the object (each starts with the first entry lit).
    std::vector<std::string> items;  // entry texts, in the order added
    int count;                       // number of entries, always items.size()
    int width;                       // entry box width
    int height;                      // entry box height (one row)
    int top;                         // frame top edge to first row
    int gap;                         // between two rows
    int bottom;                      // last row to frame bottom edge
    int side;                        // frame side edges to the entry boxes
    int frameColor;
    int selBoxColor;
    int boxColor;
    int selTextColor;                // also the colour of do_menu2's title
    int textColor;
    FONT* menuFont;                  // not owned
    int timeLimit;                   // ms a run may last without a pick before it returns
                                     // -1; 0 (as constructed): for ever

    Onekeymenu(FONT* font, int selBoxColor, int boxColor, int selTextColor, int textColor);
    // A menu in the game's colours: grey boxes with brown text, the lit one
    // red with black text. Needs the graphics mode (for makecol).
    static Onekeymenu Standard(FONT* font);

    void add(const char* text);
    // width = widest entry text + 2 x margin.
    void fix_widths(int margin);
    // Runs the menu with its frame at (x, y) until the key (with two
    // switches, switch 2) is seen down and returns the entry then
    // highlighted, or -1 once timeLimit has passed without a pick;
    // interval is the time each entry stays lit, unused with two switches.
    // Neither waits for the key's release.
    int do_menu(int x, int y, int interval, int key);
    // As do_menu with a title row; waits for the key to be up before drawing
    // and after the pick.
    int do_menu2(const char* title, int x, int y, int interval, int key);

    // A filled rectangle with one-pixel bevelled edges, on the screen.
    void box(int x1, int y1, int x2, int y2, int color);
    int hilite(int color);  // half way to white
    int lolite(int color);  // half way to black

private:
    int FrameWidth() const;
    int FrameHeight(int rows) const;
    int RowTop(int y, int row) const;
    void DrawFrame(int x, int y, int rows);
    // Draws every entry, entry j in row j + firstRow, entry lit lit.
    void DrawEntries(int x, int y, int firstRow, int lit);
    // The walk shared by both runs: returns the entry lit when the key went
    // down. Each entry is spoken as it is lit (title, if any, before the
    // first) and stays lit at least as long as its speech.
    int Walk(int x, int y, int firstRow, int interval, int key, const char* title = nullptr);
    // The walk with two switches: switch 1 moves the highlight, switch 2
    // picks; each entry is spoken as it is lit, cutting off the one before.
    int StepWalk(int x, int y, int firstRow, int key, const char* title);
};

#endif
