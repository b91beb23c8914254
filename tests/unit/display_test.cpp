// The scaled window's two rules of its own: which factor fits a desktop, and
// copying only what changed, each pixel a whole block.
#include <allegro.h>
#include <gtest/gtest.h>

#include "app/display.h"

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

TEST(DisplayTest, CopyChangesScalesWhatChangedAndNothingElse)
{
    const int untouched = 0x123456;
    for (int depth : {32, 24}) {
        for (int factor : {2, 3}) {
            BITMAP* source = create_bitmap_ex(depth, 64, 48);
            BITMAP* seen = create_bitmap_ex(depth, 64, 48);
            BITMAP* large = create_bitmap_ex(depth, 64 * factor, 48 * factor);
            BITMAP* target = create_bitmap_ex(depth, 64 * factor, 48 * factor);
            clear_to_color(source, makecol_depth(depth, 10, 20, 30));
            blit(source, seen, 0, 0, 0, 0, 64, 48);
            clear_to_color(target, untouched);

            CopyChanges(source, seen, large, target, factor);
            EXPECT_EQ(getpixel(target, 0, 0), untouched) << "nothing changed, nothing copied";

            // Two changes: the copy takes the rectangle around both.
            putpixel(source, 5, 7, makecol_depth(depth, 255, 0, 0));
            rectfill(source, 40, 30, 41, 32, makecol_depth(depth, 0, 0, 255));
            CopyChanges(source, seen, large, target, factor);
            for (int y = 0; y < 48 * factor; y++)
                for (int x = 0; x < 64 * factor; x++) {
                    bool inside = x >= 5 * factor && x < 42 * factor && y >= 7 * factor &&
                                  y < 33 * factor;
                    int want = inside ? getpixel(source, x / factor, y / factor) : untouched;
                    ASSERT_EQ(getpixel(target, x, y), want)
                        << depth << " bits, factor " << factor << " at " << x << ", " << y;
                }
            for (int y = 0; y < 48; y++)
                for (int x = 0; x < 64; x++)
                    ASSERT_EQ(getpixel(seen, x, y), getpixel(source, x, y)) << "seen keeps up";
            destroy_bitmap(source);
            destroy_bitmap(seen);
            destroy_bitmap(large);
            destroy_bitmap(target);
        }
    }
}
