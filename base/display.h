// The game's picture on today's large screens. Every screen of the game draws
// a 640 x 480 picture on the library's `screen`. In a window at a scale N
// above 1 the window is 640N x 480N: `screen` (and the screen the library's
// dialogs draw on) is then a 640 x 480 memory bitmap, and the picture is
// copied onto the window, each pixel an N x N block, by the one thread that
// draws, from its waits (base/poll.h): so a frame is never shown half drawn.
// It is copied at most every 16 ms and only where it changed; the picture is
// looked at only in the rows drawn on since the last look, which the
// library's drawing calls on it note as they draw (a write into its memory
// that does not go through the library is not seen). Full screen, on a
// desktop larger than the picture, is a window of the desktop's size that
// the window manager is asked to show full screen: the picture is scaled the
// same way, by the largest whole factor that fits, and centred on black. In a
// window at scale 1, and in the library's own full screen (on a 640 x 480
// desktop), `screen` is the library's own and nothing here acts.
#ifndef ORBITPUB_BASE_DISPLAY_H
#define ORBITPUB_BASE_DISPLAY_H

#include <allegro.h>

// Requests a 640 x 480 mode of the kind card (GFX_AUTODETECT_WINDOWED or
// _FULLSCREEN) at the colour depth set, as set_gfx_mode does, and returns its
// result (0 when granted). A window is made at the scale asked for (0: the
// largest whole factor whose window fits the desktop); a size the library
// refuses falls back to the next smaller factor, and finally to 1. Full
// screen is the window covering the desktop (FullScreenPlace), or, where
// there is none, the library's own full-screen mode.
int RequestMode(int card, int scale);

// Where a window shows the picture: each pixel a scale x scale block, the
// picture's top-left corner at (left, top) of the window.
struct PicturePlace {
    int scale, left, top;
};

// The picture's place in full screen on a desktop of w x h: the largest
// whole factor that fits, centred. Scale 0 when the desktop is not larger
// than the picture (640 x 480 or smaller in either direction): there the
// library's own full screen is used.
PicturePlace FullScreenPlace(int w, int h);

// The picture's coordinate of the window's coordinate at, where the picture
// begins at margin and is enlarged factor times: rounded down, so a point in
// the margin before the picture is before it (negative).
int PictureCoordinate(int at, int margin, int factor);

// The largest whole factor (1 to 8) whose window fits a desktop of w x h,
// at least 1.
int FittingScale(int w, int h);

// The scale of the window in force: 1 when the picture is not scaled.
int PictureScale();

// Whether `screen` is the game's memory picture, copied onto the window by
// ShowPicture (a scaled window, or full screen covering the desktop).
bool PictureCopied();

// Copies what changed in the picture onto the window when something was drawn
// on it and a frame is due (16 ms after the last); called at every poll of
// every wait.
void ShowPicture();

// Copies the rectangle around what differs between source and seen (what
// target shows, at the source's size and depth) in the rows from first to
// end - 1 onto target, factor times larger with its top-left corner at
// (left, top), and into seen. The step ShowPicture takes, on the rows drawn
// on since the last.
void CopyChanges(BITMAP* source, BITMAP* seen, BITMAP* target, int factor, int first = 0,
                 int end = 1 << 30, int left = 0, int top = 0);

// Gives the library back its own screen; before a new mode is requested and
// before the library shuts down. Reset: the picture is unscaled afterwards.
void ReleasePicture();

#endif
