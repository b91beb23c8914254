#include "app/display.h"

#include <algorithm>
#include <atomic>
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

// Whether anything was drawn on the picture since ShowPicture last compared
// it with what the window shows: set by every drawing on it, reset by
// ShowPicture just before it compares. The library's mouse pointer is drawn
// on the picture from the library's own thread, hence volatile.
volatile bool drawn = false;

// A drawing on a bitmap reaches its memory through one of two doors of the
// library: the bitmap's table of drawing functions (blit, draw_sprite,
// textout, the dialogs...), or, for the few calls outside it (stretch_blit,
// _putpixel32), the bitmap's function that gives the address of a line to
// write. The picture's two doors are wrapped so that they also set `drawn`;
// a sub-bitmap of the picture takes both from it. The library's own, and our
// copy of the table, are set with each scaled window.
GFX_VTABLE* libraryDrawing = nullptr;
GFX_VTABLE notedDrawing;
uintptr_t (*libraryWriteLine)(BITMAP*, int) = nullptr;

// One drawing entry of the library's table, called through libraryDrawing,
// which then sets `drawn`: after the drawing, so that a drawing made by
// another thread while ShowPicture compares is compared again next time.
template <auto Entry>
struct Noted;
template <class... Args, void (*GFX_VTABLE::*Entry)(Args...)>
struct Noted<Entry> {
    static void Draw(Args... args)
    {
        (libraryDrawing->*Entry)(args...);
        drawn = true;
    }
};

// Wraps the given entries of notedDrawing; an entry the library leaves empty
// stays empty.
template <auto... Entries>
void NoteDrawing()
{
    ((notedDrawing.*Entries = notedDrawing.*Entries ? Noted<Entries>::Draw : nullptr), ...);
}

uintptr_t NotedWriteLine(BITMAP* bmp, int line)
{
    drawn = true;
    return libraryWriteLine(bmp, line);
}

// Makes every drawing on bmp set `drawn`. Wrapped are the entries of the
// table that change pixels; getpixel, the clipping, the locks and the copies
// out of the bitmap do not.
void NoteDrawingOn(BITMAP* bmp)
{
    libraryDrawing = bmp->vtable;
    notedDrawing = *libraryDrawing;
    using V = GFX_VTABLE;
    NoteDrawing<&V::putpixel, &V::vline, &V::hline, &V::hfill, &V::line, &V::fastline,
                &V::rectfill, &V::triangle, &V::draw_sprite, &V::draw_256_sprite,
                &V::draw_sprite_v_flip, &V::draw_sprite_h_flip, &V::draw_sprite_vh_flip,
                &V::draw_trans_sprite, &V::draw_trans_rgba_sprite, &V::draw_lit_sprite,
                &V::draw_rle_sprite, &V::draw_trans_rle_sprite, &V::draw_trans_rgba_rle_sprite,
                &V::draw_lit_rle_sprite, &V::draw_character, &V::draw_glyph,
                &V::blit_from_memory, &V::blit_from_system, &V::blit_to_self,
                &V::blit_to_self_forward, &V::blit_to_self_backward, &V::blit_between_formats,
                &V::masked_blit, &V::clear_to_color, &V::pivot_scaled_sprite_flip,
                &V::do_stretch_blit, &V::draw_gouraud_sprite, &V::polygon, &V::rect, &V::circle,
                &V::circlefill, &V::ellipse, &V::ellipsefill, &V::arc, &V::spline, &V::floodfill,
                &V::polygon3d, &V::polygon3d_f, &V::triangle3d, &V::triangle3d_f, &V::quad3d,
                &V::quad3d_f, &V::draw_sprite_ex>();
    bmp->vtable = &notedDrawing;
    libraryWriteLine = reinterpret_cast<uintptr_t (*)(BITMAP*, int)>(bmp->write_bank);
    bmp->write_bank = reinterpret_cast<void*>(NotedWriteLine);
}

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
    BITMAP* made = create_bitmap_ex(depth, gameWidth, gameHeight);
    BITMAP* copy = create_bitmap_ex(depth, gameWidth, gameHeight);
    BITMAP* large = create_bitmap_ex(depth, gameWidth * n, gameHeight * n);
    if (!made || !copy || !large) {
        for (BITMAP* b : {made, copy, large})
            if (b)
                destroy_bitmap(b);
        return false;
    }
    // A new window is black, and so is what it shows.
    for (BITMAP* b : {made, copy, large})
        clear_to_color(b, 0);
    NoteDrawingOn(made);
    drawn = false;
    window = screen;
    picture = screen = made;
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
    // Nothing drawn, nothing to compare: the picture is as the window shows it.
    if (!window || !drawn)
        return;
    auto now = std::chrono::steady_clock::now();
    if (now - lastShown < framePeriod)
        return;
    lastShown = now;
    drawn = false;
    // The flag is cleared for every thread before the picture is read.
    std::atomic_thread_fence(std::memory_order_seq_cst);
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
