/*
 * Draws five one-pixel outlines around a rectangle, each a shade lighter or darker than one
 * colour.
 */
#include "ui/frame.h"

void Frame(BITMAP* target, int x1, int y1, int x2, int y2, int color)
{
    int X1 = x1 - 1, Y1 = y1 - 1, X2 = x2 + 1, Y2 = y2 + 1;
    int r = getr(color), g = getg(color), b = getb(color);
    int c[5] = {
        makecol(r + 2 * ((255 - r) / 3), g + 2 * ((255 - g) / 3), b + 2 * ((255 - b) / 3)),
        makecol(r + (255 - r) / 3, g + (255 - g) / 3, b + (255 - b) / 3),
        color,
        makecol(2 * (r / 3), 2 * (g / 3), 2 * (b / 3)),
        makecol(r / 3, g / 3, b / 3),
    };
    // Ring i stands i pixels further out; top and left go from dark to light outwards, bottom and
    // right from light to dark, so the outer rings look raised and the inner ones sunken.
    for (int i = 0; i < 5; i++) {
        line(target, X1 - i, Y1 - i, X2 + i, Y1 - i, c[4 - i]);
        line(target, X1 - i, Y1 - i, X1 - i, Y2 + i, c[4 - i]);
        line(target, X1 - i, Y2 + i, X2 + i, Y2 + i, c[i]);
        line(target, X2 + i, Y1 - i, X2 + i, Y2 + i, c[i]);
    }
}
