// The bevelled frame's shades and extent, and the message box: its size,
// what it saves and puts back, and the press it waits for.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "base/globals.h"
#include "ui/frame.h"
#include "ui/message.h"
#include "testing.h"

namespace {

// Frame draws around the square 10..20 on a screen filled with the sentinel. Each case lists five
// shades. Top and left ring i (at 9 - i) takes shade 4 - i, and bottom and right ring i (at 21 +
// i) takes shade i. So the first shade is the top-left outermost ring and the last is the
// bottom-right outermost. The middle shade is the colour itself, and for white the lighter shades
// stay at 255.
TEST(FrameTest, ShadesRingsAndLeavesTheInsideAlone)
{
    struct {
        Rgb colour;
        Rgb c[5];
    } cases[] = {
        {{255, 255, 255}, {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {170, 170, 170}, {85, 85, 85}}},
        {{0, 0, 0}, {{170, 170, 170}, {85, 85, 85}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {{40, 240, 20}, {{182, 250, 176}, {111, 245, 98}, {40, 240, 20}, {26, 160, 12}, {13, 80, 6}}},
    };
    const Rgb sentinel{1, 2, 3};
    for (auto& c : cases) {
        ResetScreen();
        clear_to_color(screen, makecol(1, 2, 3));
        Frame(screen, 10, 10, 20, 20, makecol(c.colour.r, c.colour.g, c.colour.b));
        for (int i = 0; i < 5; i++) {
            int lo = 9 - i, hi = 21 + i;
            EXPECT_EQ(PixelAt(screen, 15, lo), c.c[4 - i]) << "top ring " << i;
            EXPECT_EQ(PixelAt(screen, lo, 15), c.c[4 - i]) << "left ring " << i;
            EXPECT_EQ(PixelAt(screen, 15, hi), c.c[i]) << "bottom ring " << i;
            EXPECT_EQ(PixelAt(screen, hi, 15), c.c[i]) << "right ring " << i;
        }
        // Only the inside and everything beyond the five rings must keep the sentinel. The band
        // 5..25 is the frame's whole extent, and its corners go unchecked here.
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                bool inside = x >= 10 && x <= 20 && y >= 10 && y <= 20;
                bool outside = x < 5 || x > 25 || y < 5 || y > 25;
                if (inside || outside)
                    ASSERT_EQ(PixelAt(screen, x, y), sentinel) << x << "," << y;
            }
    }
}

struct MessageTest : ::testing::Test {
    // Every message test starts from loaded data and a fresh screen, which is then painted with
    // the pattern below.
    void SetUp() override
    {
        LoadTestData();
        ResetScreen();
        // A pattern, so that a wrong copy back shows.
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                putpixel(screen, x, y, makecol(x & 255, y & 255, (x ^ y) & 255));
    }
};

TEST_F(MessageTest, BoxSizeSavedAreaAndRestore)
{
    struct {
        std::string text;
        int left, right;
    } cases[] = {
        {"Hi", 250, 390},                            // the smallest box, 140 wide
        {std::string(38, 'x'), 148, 492},            // 304 pixels of text + 40
        {"Level completion 500 pts", 204, 436},
    };
    for (auto& c : cases) {
        // The box is the text width plus 40, never under 140, centred on x 320. For example, 38
        // characters of 8 pixels give 344, so the box runs from 320 - 172 = 148 to 320 + 172 =
        // 492.
        ASSERT_EQ(text_length(font, c.text.c_str()) + 40 < 140 ? 140 : text_length(font, c.text.c_str()) + 40,
                  c.right - c.left);
        BITMAP* before = create_bitmap(640, 480);
        blit(screen, before, 0, 0, 0, 0, 640, 480);
        Rgb inLeft, inRight, outLeft, outRight, frameOuter, frameBeyond, below;
        int polls = 0;
        // The first rest() comes while the box is on screen, so the probes are read then. Setting
        // space on every poll lets Message return.
        RestHookGuard hook([&](unsigned int) {
            if (polls++ == 0) {
                inLeft = PixelAt(screen, c.left, 100);
                inRight = PixelAt(screen, c.right, 160);
                outLeft = PixelAt(screen, c.left - 1, 130);
                outRight = PixelAt(screen, c.right + 1, 130);
                frameOuter = PixelAt(screen, c.left - 5, 95);
                frameBeyond = PixelAt(screen, c.left - 6, 94);
                below = PixelAt(screen, c.right + 6, 166);
            }
            key[KEY_SPACE] = 1;
        });
        Message(c.text.c_str());
        const Rgb grey{200, 200, 200};
        EXPECT_EQ(inLeft, grey) << c.text;
        EXPECT_EQ(inRight, grey) << c.text;
        EXPECT_NE(outLeft, grey) << c.text;  // the frame's inner ring, darker
        EXPECT_NE(outRight, grey) << c.text;
        EXPECT_EQ(frameOuter, (Rgb{236, 236, 236})) << c.text;  // the lightest, outermost ring
        // (left - 6, 94) lies just past the corner of the fifth ring, so it must still match the
        // saved screen.
        EXPECT_EQ(frameBeyond, PixelAt(before, c.left - 6, 94)) << c.text;
        EXPECT_EQ(below, PixelAt(before, c.right + 6, 166)) << c.text;
        // Returned with the key still held, the screen exactly as before.
        EXPECT_TRUE(key[KEY_SPACE]);
        // Rows are compared as 640 pixels of 4 bytes, so the saved area must come back byte for
        // byte.
        for (int y = 0; y < 480; y++)
            ASSERT_EQ(std::memcmp(screen->line[y], before->line[y], 640 * 4), 0) << "row " << y;
        key[KEY_SPACE] = 0;
        destroy_bitmap(before);
    }
}

// The held space must first be let go (third poll) and then pressed afresh (sixth poll). A final
// step of 6 shows Message returned on the first poll after the new press.
TEST_F(MessageTest, AKeyHeldAtTheStartDoesNotCloseIt)
{
    key[KEY_SPACE] = 1;
    int step = 0;
    RestHookGuard hook([&](unsigned int) {
        step++;
        if (step == 3)
            key[KEY_SPACE] = 0;  // let go ...
        if (step == 6)
            key[KEY_SPACE] = 1;  // ... and press again
    });
    Message("Game Over");
    EXPECT_EQ(step, 6);
}

}  // namespace
