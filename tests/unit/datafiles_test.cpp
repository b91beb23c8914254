// Data files: a file that is missing, damaged or does not fit the catalogue is
// refused with a line naming it, never handed on to crash the game later.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/datafiles.h"
#include "testing.h"

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A number as the file holds it: 32 bits, big-endian.
std::string Be32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

TEST(Datafiles, DamagedFilesAreRefused)
{
    std::string good = ReadBytes(std::string(GAME_DIR) + "/data2.dat");
    ASSERT_GT(good.size(), 1000u);
    std::string flipped = good;
    flipped[5] ^= 0x40;  // the data-file magic after the packfile magic
    // The first object, the tile picture: its width (after 12 bytes of file
    // header, its 27-byte name property, type, sizes and colour depth).
    std::string wide = good;
    ASSERT_EQ(wide.substr(39, 4), "BMP ");
    wide[53] = 0x7f;
    // The lyrics font's first range of glyphs (after the font's type, sizes,
    // format and count of ranges) made of 14 bits a pixel.
    std::string deep = good;
    size_t font = deep.find("_PCXFONT") + 4;
    ASSERT_EQ(deep[font + 16], '\0');
    deep[font + 16] = 14;
    // Tiny files of one object whose sizes claim far more than is there.
    const std::string head = "slh.ALL." + Be32(1);
    const std::string twelve(12, 'x');
    std::string oldFont = "\xff\xff\xff\xff" + std::string("\0\x01", 2) +
                          std::string(65535 + 94 * 4, '\0');
    struct {
        std::string bytes;
        const char* expect;
        const char* what;
    } cases[] = {
        {good, "", "the file the build made"},
        {"", "damaged", "empty"},
        {good.substr(0, 12), "damaged", "the header alone"},
        {good.substr(0, good.size() / 2), "damaged", "cut in the middle"},
        {good.substr(0, good.size() - 1), "damaged", "one byte short"},
        {flipped, "damaged", "wrong magic"},
        {std::string(4096, '\x5a'), "damaged", "garbage"},
        {head + "DATA" + Be32(0xF0000000) + Be32(0xF0000000) + twelve, "damaged",
         "an object of 0xF0000000 bytes"},
        {head + "prop" + "NAME" + Be32(0xF0000000) + twelve + twelve, "damaged",
         "a property of 0xF0000000 bytes"},
        {"slh.ALL." + Be32(0xF0000000) + "DATA" + Be32(12) + Be32(12) + twelve, "damaged",
         "0xF0000000 objects"},
        {wide, "damaged", "a picture wider than its bytes"},
        {deep, "damaged", "a font of a depth the build never makes"},
        {head + "FONT" + Be32(4) + Be32(4) + std::string(4, '\0'), "damaged",
         "a font of no glyphs"},
        {head + "prop" + "NAME" + Be32(1) + "x" + "RLE " + Be32(12) + Be32(12) + twelve,
         "damaged", "a named kind of picture the game never uses"},
        {head + "prop" + Be32(0xFFFFFFFF) + Be32(1) + "x" + "DATA" + Be32(12) + Be32(12) + twelve,
         "damaged", "a property of the type that ends a list"},
        {head + "FONT" + Be32(oldFont.size()) + Be32(oldFont.size()) + oldFont, "damaged",
         "a font in the old format, one glyph 65535 wide"},
        {ReadBytes(std::string(GAME_DIR) + "/data.dat"), "object 1 is a bitmap, expected a palette",
         "the other data file"},
    };
    std::string folder = MakeTempFolder("data");
    std::string path = folder + "/data2.dat";
    for (auto& c : cases) {
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string why;
        DATAFILE* data = LoadCheckedDatafile(path.c_str(), data2Catalogue, DATA2_COUNT, why);
        if (*c.expect == 0) {
            EXPECT_TRUE(data) << c.what << ": " << why;
        } else {
            EXPECT_FALSE(data) << c.what;
            EXPECT_NE(why.find(c.expect), std::string::npos) << c.what << ": " << why;
            EXPECT_NE(why.find("data2.dat"), std::string::npos) << why;
        }
        if (data)
            unload_datafile(data);
    }
    std::remove(path.c_str());
    std::string why;
    EXPECT_FALSE(LoadCheckedDatafile(path.c_str(), data2Catalogue, DATA2_COUNT, why));
    EXPECT_NE(why.find("cannot find"), std::string::npos) << why;
    rmdir(folder.c_str());
}

TEST(Datafiles, CatalogueNamesTheFirstIndexThatDoesNotFit)
{
    BITMAP* small = create_bitmap(30, 30);
    BITMAP* pop = create_bitmap(40, 40);
    BITMAP* big = create_bitmap(400, 300);
    PALETTE palette;
    int something = 0;
    struct Object {
        int type;
        void* dat;
    };
    auto Make = [](std::vector<Object> objects) {
        std::vector<DATAFILE> d;
        for (auto& o : objects)
            d.push_back({o.dat, o.type, 0, nullptr});
        d.push_back({nullptr, DAT_END, 0, nullptr});
        return d;
    };
    Object tile{DAT_BITMAP, small}, pal{DAT_PALETTE, palette}, pic{DAT_BITMAP, pop},
        mp3{DAT_BITMAP, big}, fnt{DAT_FONT, font};
    struct {
        std::vector<Object> objects;
        std::string expect;
    } cases[] = {
        {{tile, pal, pic, pic, pic, pal, mp3, fnt}, ""},
        {{tile, pal, pic, pic, pic, pal, mp3}, "object 7 is missing, expected a font"},
        {{tile, pal, pic, tile, pic, pal, mp3, fnt}, "object 3 is 30 x 30 pixels, expected 40 x 40"},
        {{tile, pal, pic, pic, pic, pal, pic, fnt},
         "object 6 is 40 x 40 pixels, expected at least 384 x 280"},
        {{tile, tile, pic, pic, pic, pal, mp3, fnt}, "object 1 is a bitmap, expected a palette"},
        {{tile, pal, pic, pic, pic, pal, mp3, {DAT_ID('N', 'U', 'L', 'L'), &something}},
         "object 7 is another kind of object, expected a font"},
    };
    for (auto& c : cases) {
        std::vector<DATAFILE> data = Make(c.objects);
        EXPECT_EQ(CheckDatafile(data.data(), data2Catalogue, DATA2_COUNT), c.expect);
    }
    destroy_bitmap(small);
    destroy_bitmap(pop);
    destroy_bitmap(big);
}

// The library's player stops a track only at its end event: a song whose
// events do not all lie whole inside their track, closed by that event, is
// refused before it is ever played.
TEST(Datafiles, SongsWhoseTracksRunPastTheirEndAreRefused)
{
    using Bytes = std::vector<unsigned char>;
    const Bytes end = {0x00, 0xFF, 0x2F, 0x00};
    auto Then = [&end](Bytes events) {
        events.insert(events.end(), end.begin(), end.end());
        return events;
    };
    struct {
        Bytes first, second;  // the first two tracks
        std::string expect;
    } cases[] = {
        {Then({0x00, 0x90, 0x40, 0x7F, 0x60, 0x40, 0x00, 0x00, 0xC0, 0x05, 0x00, 0xF0, 0x01, 0xF7,
               0x00, 0xFF, 0x03, 0x02, 'h', 'i'}),
         end, ""},
        {{}, Then({0x81, 0x00, 0xB0, 0x07, 0x64}), ""},  // an empty track is skipped
        {{0x00, 0x90, 0x40, 0x7F}, end, "track 0"},      // no end event
        {Then({0x00, 0x90, 0x40, 0x7F}), {0x00, 0x90, 0x40}, "track 1"},  // an event cut short
        {Then({0x00, 0x40, 0x7F}), end, "track 0"},                 // no status to run on
        {Then({0x00, 0xF0, 0x7F, 0x01}), end, "track 0"},           // a system message too long
        {{0x00, 0xFF, 0x2F, 0x05, 0x00}, end, "track 0"},           // an end event too long
        {Then({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x40, 0x7F}), end, "track 0"},  // a time of 5 bytes
        {Then({0x00, 0xF3, 0x01}), end, "track 0"},                 // a status songs do not hold
    };
    const CatalogueEntry song[] = {{DAT_MIDI, 0, 0, false}};
    for (auto& c : cases) {
        MIDI midi = {};
        midi.divisions = 96;
        midi.track[0] = {c.first.empty() ? nullptr : c.first.data(), int(c.first.size())};
        midi.track[1] = {c.second.data(), int(c.second.size())};
        DATAFILE data[] = {{&midi, DAT_MIDI, 0, nullptr}, {nullptr, DAT_END, 0, nullptr}};
        std::string why = CheckDatafile(data, song, 1);
        if (c.expect.empty())
            EXPECT_EQ(why, "");
        else
            EXPECT_EQ(why, "object 0 is a MIDI song whose " + c.expect + " runs past its end");
    }
}

}  // namespace
