#include "app/display.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

const int gameWidth = 640, gameHeight = 480;
const int largestScale = 8;
// Shorter than the game's 20 ms tick, so that each frame of the level is
// shown at the first poll after it is drawn, and none is skipped.
const std::chrono::milliseconds framePeriod(16);

// The scaled window. All of it is set when a scaled window is granted and
// reset by ReleasePicture.
BITMAP* window = nullptr;   // the library's own screen, the window
BITMAP* picture = nullptr;  // the game's 640 x 480 picture, what `screen` points at
BITMAP* shown = nullptr;    // what the window shows, at the picture's size
BITMAP* enlarged = nullptr; // the same at the window's size, copied to it in one blit
int scale = 1;
std::chrono::steady_clock::time_point lastShown;

// The library's own mouse hooks for its dialogs, kept while ours stand in
// for them; set with the scaled window.
int (*libraryMouseX)() = nullptr;
int (*libraryMouseY)() = nullptr;

int PictureMouseX()
{
    return libraryMouseX() / scale;
}

int PictureMouseY()
{
    return libraryMouseY() / scale;
}

// Points the game at a memory picture for the window just granted at scale n.
// False, with nothing changed, when there is no memory for it.
bool ScalePicture(int n)
{
    int depth = bitmap_color_depth(screen);
    BITMAP* drawn = create_bitmap_ex(depth, gameWidth, gameHeight);
    BITMAP* copy = create_bitmap_ex(depth, gameWidth, gameHeight);
    BITMAP* large = create_bitmap_ex(depth, gameWidth * n, gameHeight * n);
    if (!drawn || !copy || !large) {
        for (BITMAP* b : {drawn, copy, large})
            if (b)
                destroy_bitmap(b);
        return false;
    }
    // A new window is black, and so is what it shows.
    for (BITMAP* b : {drawn, copy, large})
        clear_to_color(b, 0);
    window = screen;
    picture = screen = drawn;
    shown = copy;
    enlarged = large;
    scale = n;
    lastShown = std::chrono::steady_clock::now() - framePeriod;
    gui_set_screen(picture);
    libraryMouseX = gui_mouse_x;
    libraryMouseY = gui_mouse_y;
    gui_mouse_x = PictureMouseX;
    gui_mouse_y = PictureMouseY;
    return true;
}

}  // namespace

int FittingScale(int w, int h)
{
    return std::clamp(std::min(w / gameWidth, h / gameHeight), 1, largestScale);
}

int RequestMode(int card, int asked)
{
    ReleasePicture();
    if (card == GFX_AUTODETECT_WINDOWED) {
        int n = asked, w, h;
        if (n == 0)
            n = get_desktop_resolution(&w, &h) == 0 ? FittingScale(w, h) : 1;
        for (; n > 1; n--)
            if (set_gfx_mode(card, gameWidth * n, gameHeight * n, 0, 0) == 0 && ScalePicture(n))
                return 0;
    }
    return set_gfx_mode(card, gameWidth, gameHeight, 0, 0);
}

int PictureScale()
{
    return scale;
}

void ShowPicture()
{
    if (!window)
        return;
    auto now = std::chrono::steady_clock::now();
    if (now - lastShown < framePeriod)
        return;
    lastShown = now;
    CopyChanges(picture, shown, enlarged, window, scale);
}

void CopyChanges(BITMAP* source, BITMAP* seen, BITMAP* large, BITMAP* target, int factor)
{
    // The rectangle around every changed pixel, found on the rows' bytes.
    int bytes = (bitmap_color_depth(source) + 7) / 8;
    int rowBytes = source->w * bytes;
    int top = -1, bottom = -1, left = rowBytes, right = -1;
    for (int y = 0; y < source->h; y++) {
        const unsigned char* now = source->line[y];
        const unsigned char* before = seen->line[y];
        if (std::memcmp(now, before, rowBytes) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int l = 0;
        while (l < left && now[l] == before[l])
            l++;
        left = l;
        int r = rowBytes - 1;
        while (r > right && now[r] == before[r])
            r--;
        right = r;
    }
    if (top < 0)
        return;
    int x = left / bytes, w = right / bytes - x + 1, h = bottom - top + 1;
    // Enlarged in memory first: the library's stretch straight onto the
    // window holds the window's lock many times longer than one blit, and
    // meanwhile the library's input thread, which needs it, waits.
    stretch_blit(source, large, x, top, w, h, x * factor, top * factor, w * factor, h * factor);
    blit(large, target, x * factor, top * factor, x * factor, top * factor, w * factor,
         h * factor);
    blit(source, seen, x, top, x, top, w, h);
}

void ReleasePicture()
{
    if (!window)
        return;
    screen = window;
    gui_set_screen(nullptr);
    gui_mouse_x = libraryMouseX;
    gui_mouse_y = libraryMouseY;
    destroy_bitmap(picture);
    destroy_bitmap(shown);
    destroy_bitmap(enlarged);
    window = picture = shown = enlarged = nullptr;
    scale = 1;
}
