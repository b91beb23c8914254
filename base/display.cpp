#include "base/display.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/windowmanager.h"

namespace {

const int gameWidth = 640, gameHeight = 480;
const int largestScale = 8;
// Shorter than the game's 20 ms tick, so that each frame of the level is
// shown at the first poll after it is drawn, and none is skipped.
const std::chrono::milliseconds framePeriod(16);

// The scaled window. All of it is set when a scaled window (or the window
// covering the desktop) is granted and reset by ReleasePicture.
BITMAP* window = nullptr;   // the library's own screen, the window
BITMAP* picture = nullptr;  // the game's 640 x 480 picture, what `screen` points at
BITMAP* shown = nullptr;    // what the window shows, at the picture's size
PicturePlace place = {1, 0, 0};  // where the window shows the picture
bool coversDesktop = false;      // the window is the full screen's
std::chrono::steady_clock::time_point lastShown;

// The rows of the picture drawn on since ShowPicture last compared it with
// what the window shows: the first in the high half, one past the last in
// the low half, nothing when the first is not below the end. Widened by
// every drawing on the picture, taken (and emptied) by ShowPicture just
// before it compares. The library's mouse pointer is drawn on the picture
// from the library's own thread, hence atomic.
std::atomic<std::uint64_t> drawnRows{0};

// Adds the rows from first to end - 1 to drawnRows.
void NoteRows(int first, int end)
{
    first = std::max(first, 0);
    end = std::min(end, gameHeight);
    if (first >= end)
        return;
    std::uint64_t was = drawnRows.load();
    for (;;) {
        std::uint64_t wasFirst = was >> 32, wasEnd = was & 0xFFFFFFFFu;
        std::uint64_t now = wasFirst < wasEnd
                                ? std::uint64_t(std::min<std::uint64_t>(wasFirst, first)) << 32 |
                                      std::max<std::uint64_t>(wasEnd, end)
                                : std::uint64_t(first) << 32 | std::uint64_t(end);
        if (drawnRows.compare_exchange_weak(was, now))
            return;
    }
}

// Rows y to y + h - 1 of bmp, the picture or one of its sub-bitmaps.
void NoteRows(BITMAP* bmp, int y, int h)
{
    NoteRows(bmp->y_ofs + y, bmp->y_ofs + y + h);
}

// A drawing on a bitmap reaches its memory through one of two doors of the
// library: the bitmap's table of drawing functions (blit, draw_sprite,
// textout, the dialogs...), or, for the few calls outside it (stretch_blit,
// _putpixel32), the bitmap's function that gives the address of a line to
// write. The picture's two doors are wrapped so that they also note the rows
// they draw on; a sub-bitmap of the picture takes both from it. The
// library's own, and our copy of the table, are set with each scaled window.
GFX_VTABLE* libraryDrawing = nullptr;
GFX_VTABLE notedDrawing;
uintptr_t (*libraryWriteLine)(BITMAP*, int) = nullptr;

// The rows a drawing entry may change, from its arguments; a drawing whose
// rows are not told this way notes the whole picture.
struct AllRows {
    template <class... Args>
    static void Note(Args...)
    {
        NoteRows(0, gameHeight);
    }
};
struct BlitRows {  // (source, dest, source x, source y, dest x, dest y, w, h)
    static void Note(BITMAP*, BITMAP* dest, int, int, int, int y, int, int h)
    {
        NoteRows(dest, y, h);
    }
};
struct SpriteRows {  // (bmp, sprite, x, y, ...)
    template <class Sprite, class... Rest>
    static void Note(BITMAP* bmp, Sprite* sprite, int, int y, Rest...)
    {
        NoteRows(bmp, y, sprite->h);
    }
};
struct PointRows {  // (bmp, x, y, ...): a pixel or a row
    template <class... Rest>
    static void Note(BITMAP* bmp, int, int y, Rest...)
    {
        NoteRows(bmp, y, 1);
    }
};
struct VlineRows {  // (bmp, x, y1, y2, colour)
    static void Note(BITMAP* bmp, int, int y1, int y2, int)
    {
        NoteRows(bmp, std::min(y1, y2), std::abs(y2 - y1) + 1);
    }
};
struct BoxRows {  // (bmp, x1, y1, x2, y2, colour)
    static void Note(BITMAP* bmp, int, int y1, int, int y2, int)
    {
        NoteRows(bmp, std::min(y1, y2), std::abs(y2 - y1) + 1);
    }
};

// One drawing entry of the library's table, called through libraryDrawing,
// which then notes its rows: after the drawing, so that a drawing made by
// another thread while ShowPicture compares is compared again next time.
template <auto Entry, class Rows>
struct Noted;
template <class... Args, void (*GFX_VTABLE::*Entry)(Args...), class Rows>
struct Noted<Entry, Rows> {
    static void Draw(Args... args)
    {
        (libraryDrawing->*Entry)(args...);
        Rows::Note(args...);
    }
};

// Wraps the given entries of notedDrawing, which draw on the rows told by
// Rows; an entry the library leaves empty stays empty.
template <class Rows, auto... Entries>
void NoteDrawing()
{
    ((notedDrawing.*Entries = notedDrawing.*Entries ? Noted<Entries, Rows>::Draw : nullptr),
     ...);
}

uintptr_t NotedWriteLine(BITMAP* bmp, int line)
{
    NoteRows(bmp, line, 1);
    return libraryWriteLine(bmp, line);
}

// Makes every drawing on bmp note its rows. Wrapped are the entries of the
// table that change pixels; getpixel, the clipping, the locks and the copies
// out of the bitmap do not.
void NoteDrawingOn(BITMAP* bmp)
{
    libraryDrawing = bmp->vtable;
    notedDrawing = *libraryDrawing;
    using V = GFX_VTABLE;
    NoteDrawing<BlitRows, &V::blit_from_memory, &V::blit_from_system, &V::blit_to_self,
                &V::blit_to_self_forward, &V::blit_to_self_backward, &V::blit_between_formats,
                &V::masked_blit>();
    NoteDrawing<SpriteRows, &V::draw_sprite, &V::draw_256_sprite, &V::draw_sprite_v_flip,
                &V::draw_sprite_h_flip, &V::draw_sprite_vh_flip, &V::draw_trans_sprite,
                &V::draw_trans_rgba_sprite, &V::draw_lit_sprite, &V::draw_rle_sprite,
                &V::draw_trans_rle_sprite, &V::draw_trans_rgba_rle_sprite,
                &V::draw_lit_rle_sprite, &V::draw_character, &V::draw_glyph,
                &V::draw_gouraud_sprite, &V::draw_sprite_ex>();
    NoteDrawing<PointRows, &V::putpixel, &V::hline, &V::hfill>();
    NoteDrawing<VlineRows, &V::vline>();
    NoteDrawing<BoxRows, &V::line, &V::fastline, &V::rectfill, &V::rect>();
    NoteDrawing<AllRows, &V::triangle, &V::clear_to_color, &V::pivot_scaled_sprite_flip,
                &V::do_stretch_blit, &V::polygon, &V::circle, &V::circlefill, &V::ellipse,
                &V::ellipsefill, &V::arc, &V::spline, &V::floodfill, &V::polygon3d,
                &V::polygon3d_f, &V::triangle3d, &V::triangle3d_f, &V::quad3d, &V::quad3d_f>();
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
    return PictureCoordinate(libraryMouseX(), place.left, place.scale);
}

int PictureMouseY()
{
    return PictureCoordinate(libraryMouseY(), place.top, place.scale);
}

// Points the game at a memory picture for the window just granted, which
// shows it at `at`. False, with nothing changed, when there is no memory for
// it.
bool ScalePicture(PicturePlace at)
{
    int depth = bitmap_color_depth(screen);
    BITMAP* made = create_bitmap_ex(depth, gameWidth, gameHeight);
    BITMAP* copy = create_bitmap_ex(depth, gameWidth, gameHeight);
    if (!made || !copy) {
        for (BITMAP* b : {made, copy})
            if (b)
                destroy_bitmap(b);
        return false;
    }
    // A new window is black, and so is what it shows.
    for (BITMAP* b : {made, copy})
        clear_to_color(b, 0);
    NoteDrawingOn(made);
    drawnRows = 0;
    window = screen;
    picture = screen = made;
    shown = copy;
    place = at;
    lastShown = std::chrono::steady_clock::now() - framePeriod;
    gui_set_screen(picture);
    libraryMouseX = gui_mouse_x;
    libraryMouseY = gui_mouse_y;
    gui_mouse_x = PictureMouseX;
    gui_mouse_y = PictureMouseY;
    return true;
}

// The first of n bytes at which a and b differ (n when none), looked at
// eight bytes at a time.
int FirstDifference(const unsigned char* a, const unsigned char* b, int n)
{
    int i = 0;
    for (std::uint64_t u, v; i + 8 <= n; i += 8) {
        std::memcpy(&u, a + i, 8);
        std::memcpy(&v, b + i, 8);
        if (u != v)
            break;
    }
    while (i < n && a[i] == b[i])
        i++;
    return i;
}

// The last of the bytes from `from` to n - 1 at which a and b differ (from - 1
// when none), looked at eight bytes at a time.
int LastDifference(const unsigned char* a, const unsigned char* b, int from, int n)
{
    int i = n;
    for (std::uint64_t u, v; i - 8 >= from; i -= 8) {
        std::memcpy(&u, a + i - 8, 8);
        std::memcpy(&v, b + i - 8, 8);
        if (u != v)
            break;
    }
    while (i > from && a[i - 1] == b[i - 1])
        i--;
    return i - 1;
}

// Enlarges the rectangle (x, y, w, h) of source onto target at factor times
// its place and size, moved by (left, top), each pixel a factor x factor
// block, through the library's line access (which, on the window, marks the
// lines to show): each row is widened once, then copied to the rows below it.
void Enlarge(BITMAP* source, BITMAP* target, int x, int y, int w, int h, int factor, int left,
             int top)
{
    int bytes = (bitmap_color_depth(source) + 7) / 8;
    int wideBytes = w * factor * bytes;
    acquire_bitmap(target);
    for (int row = y; row < y + h; row++) {
        const unsigned char* from = source->line[row] + x * bytes;
        auto line = [&](int k) {
            return reinterpret_cast<unsigned char*>(
                       bmp_write_line(target, top + row * factor + k)) +
                   (left + x * factor) * bytes;
        };
        unsigned char* first = line(0);
        if (bytes == 4) {
            const std::uint32_t* in = reinterpret_cast<const std::uint32_t*>(from);
            std::uint32_t* out = reinterpret_cast<std::uint32_t*>(first);
            for (int i = 0; i < w; i++)
                for (int k = 0; k < factor; k++)
                    *out++ = in[i];
        } else {
            for (int i = 0; i < w; i++)
                for (int k = 0; k < factor; k++)
                    std::memcpy(first + (i * factor + k) * bytes, from + i * bytes, bytes);
        }
        for (int k = 1; k < factor; k++)
            std::memcpy(line(k), first, wideBytes);
    }
    bmp_unwrite_line(target);
    release_bitmap(target);
}

// RequestMode without its care for the pointer.
int RequestNewMode(int card, int asked)
{
    ReleasePicture();
    int w, h;
    bool desktopKnown = get_desktop_resolution(&w, &h) == 0;
    if (card == GFX_AUTODETECT_WINDOWED) {
        int n = asked;
        if (n == 0)
            n = desktopKnown ? FittingScale(w, h) : 1;
        for (; n > 1; n--)
            if (set_gfx_mode(card, gameWidth * n, gameHeight * n, 0, 0) == 0 &&
                ScalePicture({n, 0, 0}))
                return 0;
    } else if (desktopKnown) {
        // Full screen is a window of the desktop's size that the window
        // manager is asked to show full screen: no change of video mode, no
        // grab of the keyboard. The library's own full screen only where
        // that cannot be had.
        PicturePlace at = FullScreenPlace(w, h);
        if (at.scale > 0 && set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) == 0 &&
            ScalePicture(at)) {
            coversDesktop = true;
            AskFullScreen();
            return 0;
        }
    }
    return set_gfx_mode(card, gameWidth, gameHeight, 0, 0);
}

}  // namespace

int FittingScale(int w, int h)
{
    return std::clamp(std::min(w / gameWidth, h / gameHeight), 1, largestScale);
}

PicturePlace FullScreenPlace(int w, int h)
{
    if (w < gameWidth || h < gameHeight || (w == gameWidth && h == gameHeight))
        return {0, 0, 0};
    int n = FittingScale(w, h);
    return {n, (w - gameWidth * n) / 2, (h - gameHeight * n) / 2};
}

int PictureCoordinate(int at, int margin, int factor)
{
    int from = at - margin;
    // Rounded down, so that the margin before the picture maps before it.
    return (from >= 0 ? from : from - factor + 1) / factor;
}

int RequestMode(int card, int asked)
{
    bool leaving = coversDesktop;
    int result = RequestNewMode(card, asked);
    if (result == 0 && leaving && !coversDesktop)
        PointerIntoWindow();
    return result;
}

int PictureScale()
{
    return place.scale;
}

bool PictureCopied()
{
    return window != nullptr;
}

void ShowPicture()
{
    // Nothing drawn, nothing to compare: the picture is as the window shows it.
    if (!window)
        return;
    std::uint64_t rows = drawnRows.load();
    if (rows >> 32 >= (rows & 0xFFFFFFFFu))
        return;
    auto now = std::chrono::steady_clock::now();
    if (now - lastShown < framePeriod)
        return;
    lastShown = now;
    // Emptied before the picture is read: a drawing meanwhile is noted anew.
    rows = drawnRows.exchange(0);
    CopyChanges(picture, shown, window, place.scale, int(rows >> 32), int(rows & 0xFFFFFFFFu),
                place.left, place.top);
}

void CopyChanges(BITMAP* source, BITMAP* seen, BITMAP* target, int factor, int firstRow,
                 int endRow, int left, int top)
{
    // The rectangle around every changed pixel, found on the rows' bytes.
    int bytes = (bitmap_color_depth(source) + 7) / 8;
    int rowBytes = source->w * bytes;
    int changedTop = -1, bottom = -1, first = rowBytes, right = -1;
    for (int y = std::max(firstRow, 0); y < std::min(endRow, source->h); y++) {
        const unsigned char* now = source->line[y];
        const unsigned char* before = seen->line[y];
        if (std::memcmp(now, before, rowBytes) == 0)
            continue;
        if (changedTop < 0)
            changedTop = y;
        bottom = y;
        first = FirstDifference(now, before, first);
        right = std::max(right, LastDifference(now, before, right + 1, rowBytes));
    }
    if (changedTop < 0)
        return;
    int x = first / bytes, w = right / bytes - x + 1, h = bottom - changedTop + 1;
    Enlarge(source, target, x, changedTop, w, h, factor, left, top);
    blit(source, seen, x, changedTop, x, changedTop, w, h);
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
    window = picture = shown = nullptr;
    place = {1, 0, 0};
    if (coversDesktop)
        LeaveFullScreen();
    coversDesktop = false;
}
