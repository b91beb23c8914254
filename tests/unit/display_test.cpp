// The scaled window's rules of its own: which factor fits a desktop, copying
// only what changed, each pixel a whole block, and comparing only after a
// drawing; and full screen's: the picture's place on the desktop, the mouse
// through the margin, and the library's full screen where there is no
// covering window.
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "base/display.h"
#include "spies.h"
#include "testing.h"

TEST(DisplayTest, FittingScale)
{
    struct {
        int w, h, scale;
    } cases[] = {
        {1920, 1080, 2},  // the height decides
        {2560, 1440, 3},
        {3840, 2160, 4},
        {1280, 960, 2},   // exactly twice
        {1279, 960, 1},
        {1024, 768, 1},
        {320, 200, 1},    // smaller than the picture: still 1
        {20000, 20000, 8},
    };
    for (auto& c : cases)
        EXPECT_EQ(FittingScale(c.w, c.h), c.scale) << c.w << " x " << c.h;
}

// `untouched` is a colour the source never holds, so any target pixel still carrying it was not
// written by CopyChanges.
TEST(DisplayTest, CopyChangesScalesWhatChangedAndNothingElse)
{
    // Every pass gets fresh bitmaps for one of the four depth and factor pairs.
    const int untouched = 0x123456;
    for (int depth : {32, 24}) {
        for (int factor : {2, 3}) {
            BITMAP* source = create_bitmap_ex(depth, 64, 48);
            BITMAP* seen = create_bitmap_ex(depth, 64, 48);
            BITMAP* target = create_bitmap_ex(depth, 64 * factor, 48 * factor);
            clear_to_color(source, makecol_depth(depth, 10, 20, 30));
            // `seen` starts equal to `source`, so the first CopyChanges finds no difference and
            // must leave the target alone.
            blit(source, seen, 0, 0, 0, 0, 64, 48);
            clear_to_color(target, untouched);

            CopyChanges(source, seen, target, factor);
            EXPECT_EQ(getpixel(target, 0, 0), untouched) << "nothing changed, nothing copied";

            // Two changes: the copy takes the rectangle around both.
            putpixel(source, 5, 7, makecol_depth(depth, 255, 0, 0));
            // The filled rectangle covers x 40 to 41 and y 30 to 32 inclusive; with the pixel at
            // (5, 7), the bounding box is x 5 to 41 and y 7 to 32, hence the limits 42 and 33
            // below.
            rectfill(source, 40, 30, 41, 32, makecol_depth(depth, 0, 0, 255));
            CopyChanges(source, seen, target, factor);
            for (int y = 0; y < 48 * factor; y++)
                for (int x = 0; x < 64 * factor; x++) {
                    // At factor 2 the box becomes target x 10 to 83 and y 14 to 65; everything
                    // outside it must keep `untouched`.
                    bool inside = x >= 5 * factor && x < 42 * factor && y >= 7 * factor &&
                                  y < 33 * factor;
                    // Inside the box each target pixel must equal the source pixel at (x / factor,
                    // y / factor), so each source pixel becomes a factor x factor block. The
                    // unchanged background inside the box is copied as well, not only the two
                    // changes.
                    int want = inside ? getpixel(source, x / factor, y / factor) : untouched;
                    ASSERT_EQ(getpixel(target, x, y), want)
                        << depth << " bits, factor " << factor << " at " << x << ", " << y;
                }
            // CopyChanges must also bring `seen` up to date, or the next call would copy the same
            // rectangle again.
            for (int y = 0; y < 48; y++)
                for (int x = 0; x < 64; x++)
                    ASSERT_EQ(getpixel(seen, x, y), getpixel(source, x, y)) << "seen keeps up";
            destroy_bitmap(source);
            destroy_bitmap(seen);
            destroy_bitmap(target);
        }
    }
}

namespace {

// Writes a pixel of a 32-bit bitmap behind the library's back.
void Poke(BITMAP* bmp, int x, int y, int colour)
{
    // The raw 32-bit word is stored through the row pointer, so no library drawing routine runs.
    // The bitmap must be 32-bit, and x and y must lie inside it.
    reinterpret_cast<std::uint32_t*>(bmp->line[y])[x] = std::uint32_t(colour);
}

}  // namespace

TEST(DisplayTest, ShowPictureShowsEveryDrawingAndComparesOnlyAfterOne)
{
    // The destructor also runs when an ASSERT leaves the test early, so the picture and the screen
    // are given back on every path.
    struct Cleanup {
        ~Cleanup()
        {
            ReleasePicture();
            ResetScreen();
        }
    } cleanup;
    BITMAP* window = nullptr;
    // The hook stands in for the mode switch. It replaces `screen` with a black 1280 x 960 memory
    // bitmap, keeps that bitmap in `window` for reading what was shown, and returns 0 for success.
    ModeHookGuard mode([&](int) {
        destroy_bitmap(screen);
        screen = window = create_bitmap_ex(32, 640 * 2, 480 * 2);
        clear_to_color(window, 0);
        return 0;
    });
    ASSERT_EQ(RequestMode(GFX_AUTODETECT_WINDOWED, 2), 0);
    ASSERT_EQ(PictureScale(), 2);
    // After the request `screen` is the 640 x 480 picture the game draws on; the window is reached
    // only through `window`.
    BITMAP* picture = screen;
    auto nextFrame = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        ShowPicture();
    };

    // Nothing drawn: the picture is not compared, so a change made behind
    // the library's back is not shown.
    Poke(picture, 5, 5, 0xffffff);
    nextFrame();
    // (10, 10) lies in the 2 x 2 block of picture pixel (5, 5); it stays black because no library
    // drawing preceded the frame.
    EXPECT_EQ(getpixel(window, 10, 10), 0);

    // Each way of drawing, on its own, gets (x, y) shown at the next frame.
    const int c = makecol(200, 120, 40);
    BITMAP* tile = create_bitmap_ex(32, 8, 8);
    clear_to_color(tile, c);
    BITMAP* tile8 = create_bitmap_ex(8, 8, 8);
    clear_to_color(tile8, 15);  // white
    // The 8-bit sources are converted through the selected palette; with the default one, index 15
    // gives a colour that is not black.
    select_palette(default_palette);
    // Each entry reaches the picture through a different library routine, and each routine on its
    // own must make the next frame copy the changed spot.
    struct {
        const char* name;
        std::function<void(BITMAP*, int, int)> draw;
    } cases[] = {
        {"putpixel", [&](BITMAP* b, int x, int y) { putpixel(b, x, y, c); }},
        {"_putpixel32", [&](BITMAP* b, int x, int y) { _putpixel32(b, x, y, c); }},
        {"hline", [&](BITMAP* b, int x, int y) { hline(b, x - 3, y, x + 3, c); }},
        {"vline", [&](BITMAP* b, int x, int y) { vline(b, x, y - 3, y + 3, c); }},
        {"line", [&](BITMAP* b, int x, int y) { line(b, x - 3, y - 3, x + 3, y + 3, c); }},
        {"rect", [&](BITMAP* b, int x, int y) { rect(b, x, y, x + 5, y + 5, c); }},
        {"rectfill", [&](BITMAP* b, int x, int y) { rectfill(b, x - 2, y - 2, x + 2, y + 2, c); }},
        {"circlefill", [&](BITMAP* b, int x, int y) { circlefill(b, x, y, 3, c); }},
        {"polygon",
         [&](BITMAP* b, int x, int y) {
             int points[] = {x - 3, y - 3, x + 3, y - 3, x + 3, y + 3, x - 3, y + 3};
             polygon(b, 4, points, c);
         }},
        {"clear_to_color on a sub-bitmap",
         [&](BITMAP* b, int x, int y) {
             BITMAP* part = create_sub_bitmap(b, x - 2, y - 2, 5, 5);
             clear_to_color(part, c);
             destroy_bitmap(part);
         }},
        {"blit", [&](BITMAP* b, int x, int y) { blit(tile, b, 0, 0, x - 4, y - 4, 8, 8); }},
        {"blit from 8 bits",
         [&](BITMAP* b, int x, int y) { blit(tile8, b, 0, 0, x - 4, y - 4, 8, 8); }},
        {"blit within the picture",
         [&](BITMAP* b, int x, int y) {
             // The colour is first written behind the library's back 20 pixels to the right. The
             // blit then copies it to (x, y), so only the blit itself can get the pixel shown.
             Poke(b, x + 20, y, c);
             blit(b, b, x + 20, y, x, y, 1, 1);
         }},
        {"masked_blit",
         [&](BITMAP* b, int x, int y) { masked_blit(tile, b, 0, 0, x - 4, y - 4, 8, 8); }},
        {"stretch_blit",
         [&](BITMAP* b, int x, int y) { stretch_blit(tile, b, 0, 0, 8, 8, x - 8, y - 8, 16, 16); }},
        {"draw_sprite", [&](BITMAP* b, int x, int y) { draw_sprite(b, tile, x - 4, y - 4); }},
        {"draw_sprite of 8 bits",
         [&](BITMAP* b, int x, int y) { draw_sprite(b, tile8, x - 4, y - 4); }},
        {"draw_character_ex",
         [&](BITMAP* b, int x, int y) { draw_character_ex(b, tile8, x - 4, y - 4, c, -1); }},
        {"rotate_sprite",
         [&](BITMAP* b, int x, int y) { rotate_sprite(b, tile, x - 4, y - 4, 0); }},
        {"textout_ex",
         [&](BITMAP* b, int x, int y) { textout_ex(b, font, "x", x - 4, y - 4, c, c); }},
        {"a dialog's box",
         [&](BITMAP*, int x, int y) {
             // The lambda ignores its bitmap: the box procedure draws on the library's GUI screen,
             // and the case passes only if that drawing also reaches the window.
             DIALOG box = {d_box_proc, x - 3, y - 3, 7, 7, c, c, 0, 0, 0, 0, nullptr, nullptr,
                           nullptr};
             object_message(&box, MSG_DRAW, 0);
         }},
    };
    int i = 0;
    for (auto& one : cases) {
        // Ten spots per row, 60 pixels apart: case 12 draws at (160, 160). The spacing keeps each
        // drawing, including the poke 20 pixels to the right, clear of the others' spots.
        int x = 40 + i % 10 * 60, y = 100 + i / 10 * 60;
        i++;
        one.draw(picture, x, y);
        nextFrame();
        // This first check shows the drawing reached the picture, so a failure on the next line
        // means the frame missed the change.
        EXPECT_NE(getpixel(picture, x, y), 0) << one.name << " drew nothing";
        // (2x + 1, 2y + 1) is the lower right pixel of the 2 x 2 block that shows picture pixel
        // (x, y).
        EXPECT_EQ(getpixel(window, 2 * x + 1, 2 * y + 1), getpixel(picture, x, y))
            << one.name << " is not shown";
    }
    unselect_palette();
    destroy_bitmap(tile);
    destroy_bitmap(tile8);
}

// The cases expect the largest whole factor that fits, centred: at 1920 x 1080, factor 2 gives
// 1280 x 960, so left = (1920 − 1280) / 2 = 320 and top = (1080 − 960) / 2 = 60. A desktop exactly
// 640 x 480, or smaller either way, gets factor 0.
TEST(DisplayTest, FullScreenPlaceCentresTheLargestFactor)
{
    struct {
        int w, h;
        PicturePlace place;  // scale 0: the library's own full screen
    } cases[] = {
        {1920, 1080, {2, 320, 60}},
        {2560, 1440, {3, 320, 0}},
        {3840, 2160, {4, 640, 120}},
        {1024, 768, {1, 192, 144}},
        {1280, 1024, {2, 0, 32}},
        {800, 480, {1, 80, 0}},  // larger one way only
        {640, 480, {0, 0, 0}},
        {639, 1000, {0, 0, 0}},  // narrower than the picture
        {1000, 479, {0, 0, 0}},
    };
    for (auto& c : cases) {
        PicturePlace got = FullScreenPlace(c.w, c.h);
        EXPECT_EQ(got.scale, c.place.scale) << c.w << " x " << c.h;
        // Left and top are compared only when a factor was chosen.
        if (got.scale == 0)
            continue;
        EXPECT_EQ(got.left, c.place.left) << c.w << " x " << c.h;
        EXPECT_EQ(got.top, c.place.top) << c.w << " x " << c.h;
    }
}

TEST(DisplayTest, PictureCoordinateRoundsDownThroughTheMargin)
{
    // The expected values are (at − margin) / factor rounded down, not toward zero: 319 gives −1 /
    // 2 = −0.5, so −1, whereas truncation would wrongly give column 0; 0 gives −320 / 2 = −160.
    struct {
        int at, margin, factor, want;
    } cases[] = {
        {320, 320, 2, 0},    // the picture's first column
        {321, 320, 2, 0},    // the same block
        {322, 320, 2, 1},
        {1599, 320, 2, 639},  // its last
        {319, 320, 2, -1},   // the margin just before it: before it, not on column 0
        {318, 320, 2, -1},
        {317, 320, 2, -2},
        {0, 320, 2, -160},
        {191, 192, 1, -1},
        {200, 192, 1, 8},
        {7, 0, 3, 2},        // a scaled window: no margin
    };
    for (auto& c : cases)
        EXPECT_EQ(PictureCoordinate(c.at, c.margin, c.factor), c.want)
            << c.at << " with margin " << c.margin << " at factor " << c.factor;
}

TEST(DisplayTest, FullScreenCoversTheDesktopOrFallsBackToTheLibrarys)
{
    struct {
        int w, h;
        bool coveringGranted;
        // The covering window is asked for as a windowed card, and the library's full screen as
        // the full-screen card.
        std::vector<int> requests;  // the cards asked of the library, in order
        int scale;                  // of the picture in force; 0: not copied
    } cases[] = {
        {1920, 1080, true, {GFX_AUTODETECT_WINDOWED}, 2},
        {1024, 768, true, {GFX_AUTODETECT_WINDOWED}, 1},
        {1920, 1080, false, {GFX_AUTODETECT_WINDOWED, GFX_AUTODETECT_FULLSCREEN}, 0},
        {640, 480, true, {GFX_AUTODETECT_FULLSCREEN}, 0},
    };
    for (auto& c : cases) {
        std::vector<int> requests;
        {
            ModeHookGuard mode(
                [&](int card) {
                    requests.push_back(card);
                    // The library's full screen is always granted, while the covering window is
                    // granted only when the case says so.
                    return FakeModeRequest(card == GFX_AUTODETECT_FULLSCREEN ||
                                           c.coveringGranted);
                },
                c.w, c.h);
            // The request reports success in all four cases, including the one whose window was
            // refused.
            ASSERT_EQ(RequestMode(GFX_AUTODETECT_FULLSCREEN, 1), 0);
        }
        EXPECT_EQ(requests, c.requests) << c.w << " x " << c.h;
        // The picture is copied only when a covering window was granted. At 640 x 480 the desktop
        // gets the library's own full screen at once, and no window is asked for.
        EXPECT_EQ(PictureCopied(), c.scale > 0) << c.w << " x " << c.h;
        if (c.scale > 0) {
            EXPECT_EQ(PictureScale(), c.scale);
            // Whatever the desktop's size, the game still draws on a 640 x 480 picture.
            EXPECT_EQ(screen->w, 640);
            EXPECT_EQ(screen->h, 480);
        }
        // Each case starts from a released picture and a reset screen.
        ReleasePicture();
        ResetScreen();
    }
}

TEST(DisplayTest, FullScreenShowsThePictureCentredOnBlackAndMapsTheMouse)
{
    struct Cleanup {
        ~Cleanup()
        {
            ReleasePicture();
            ResetScreen();
        }
    } cleanup;
    {
        // A granted window on 1920 x 1080 gives factor 2, with margins of 320 on the left and 60
        // on the top.
        ModeHookGuard mode([](int) { return FakeModeRequest(true); }, 1920, 1080);
        ASSERT_EQ(RequestMode(GFX_AUTODETECT_FULLSCREEN, 1), 0);
    }
    BITMAP* picture = screen;
    EXPECT_EQ(gui_get_screen(), picture) << "the dialogs draw on the picture";
    // The dialogs see the mouse on the picture; the margin lies outside it.
    struct {
        int x, y, pictureX, pictureY;
    } mice[] = {{320, 60, 0, 0}, {1599, 1019, 639, 479}, {331, 71, 5, 5}, {10, 10, -155, -25}};
    for (auto& m : mice) {
        // The library's mouse globals are set directly; gui_mouse_x and gui_mouse_y must carry
        // them through the margin and the factor.
        mouse_x = m.x;
        mouse_y = m.y;
        EXPECT_EQ(gui_mouse_x(), m.pictureX) << m.x;
        EXPECT_EQ(gui_mouse_y(), m.pictureY) << m.y;
    }
    // The whole picture white: each pixel a 2 x 2 block from (320, 60) on.
    clear_to_color(picture, makecol(255, 255, 255));
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    ShowPicture();
    ReleasePicture();  // gives back the window the picture was shown on
    struct {
        int x, y;
        bool white;
    } points[] = {
        {320, 60, true},     {1599, 1019, true},  {960, 540, true},
        {319, 60, false},    {320, 59, false},    {1600, 1019, false},
        {1599, 1020, false}, {0, 0, false},       {1919, 1079, false},
    };
    for (auto& p : points)
        EXPECT_EQ(getpixel(screen, p.x, p.y) == makecol(255, 255, 255), p.white)
            << p.x << ", " << p.y;
}
