#include "base/datafiles.h"

#include <cstdint>
#include <cstdio>

#include "base/paths.h"

namespace {

const char* TypeName(int type)
{
    switch (type) {
    case DAT_BITMAP: return "a bitmap";
    case DAT_SAMPLE: return "a sample";
    case DAT_MIDI: return "a MIDI song";
    case DAT_PALETTE: return "a palette";
    case DAT_FONT: return "a font";
    case DAT_END: return "missing";
    default: return "another kind of object";
    }
}

// Reads a data file's headers front to back, never beyond the part it is
// given (the whole file, or one object's data). A size or count that claims
// more than is left makes the walk fail before anything is skipped or read,
// so no damaged number can send a seek backwards or past the end.
class HeaderWalk {
public:
    HeaderWalk(PACKFILE* f, long long length) : left(length), f(f) {}

    bool whole = true;  // false from the first claim that does not fit
    long long left;     // bytes of this part not yet read

    // Numbers as the file holds them: big-endian, 32 bits unsigned, 16 bits
    // signed or unsigned, 8 bits.
    long long Long() { return Take(4) ? (long long)(uint32_t)pack_mgetl(f) : 0; }
    int Word() { return Take(2) ? int(int16_t(pack_mgetw(f))) : 0; }
    int UnsignedWord() { return Take(2) ? pack_mgetw(f) & 0xFFFF : 0; }
    int Byte() { return Take(1) ? pack_getc(f) & 0xFF : 0; }
    // A width or height: at least 1, and the library reads some of them as
    // signed 16-bit numbers, so one above 32767 does not fit either.
    int Dimension()
    {
        int v = UnsignedWord();
        if (v < 1 || v > 32767)
            Skip(-1);
        return v;
    }

    // Passes over n bytes.
    void Skip(long long n)
    {
        if (!Take(n))
            return;
        while (n > 0 && whole) {
            int step = int(n < (1 << 20) ? n : (1 << 20));
            whole = pack_fseek(f, step) == 0;
            n -= step;
        }
    }

    // The next n bytes as a part of their own, read with the walk returned.
    HeaderWalk Part(long long n)
    {
        HeaderWalk part(f, Take(n) ? n : 0);
        part.whole = whole;
        return part;
    }

    // Passes over the rest of this part; false if anything did not fit.
    bool Finish(HeaderWalk& outer)
    {
        Skip(left);
        outer.whole = outer.whole && whole && !pack_ferror(f);
        return outer.whole;
    }

private:
    PACKFILE* f;

    bool Take(long long n)
    {
        if (!whole || n < 0 || n > left)
            whole = false;
        else
            left -= n;
        return whole;
    }
};

// The length of the file once unpacked (a packed file is only known by
// reading it through), or -1 when it cannot be opened.
long long UnpackedLength(const char* name)
{
    PACKFILE* f = pack_fopen(name, F_READ_PACKED);
    if (!f)
        return -1;
    static char block[1 << 16];
    long long length = 0;
    long n;
    while ((n = pack_fread(block, sizeof block, f)) > 0)
        length += n;
    pack_fclose(f);
    return length;
}

// Checks what the library's loader of each kind trusts inside an object's
// data (a picture's size, a sample's length, a song's track lengths, a font's
// glyphs) against the bytes the object really has, so that no loader fails:
// the library cannot back out of a failed one (it frees the object's
// properties twice).
void WalkObjectData(int type, HeaderWalk& d)
{
    switch (type) {
    case DAT_BITMAP: {
        int bits = d.Word();
        long long w = d.Dimension(), h = d.Dimension();
        int bytes = bits == 8 ? 1 : bits == 15 || bits == 16 ? 2 : bits == 24 || bits == 32 ? 3
                                                                  : bits == -32 ? 4 : 0;
        d.Skip(bytes ? w * h * bytes : -1);
        break;
    }
    case DAT_SAMPLE: {
        int bits = d.Word();
        d.UnsignedWord();  // frequency
        long long length = d.Long();
        if (length == 0)
            d.Skip(-1);
        int bytes = (bits == 8 || bits == -8) ? 1 : (bits == 16 || bits == -16) ? 2 : 0;
        d.Skip(bytes ? length * bytes * (bits < 0 ? 2 : 1) : -1);
        break;
    }
    case DAT_MIDI:
        d.UnsignedWord();  // divisions
        for (int track = 0; track < 32; track++)
            d.Skip(d.Long());
        break;
    case DAT_FONT: {
        // Only the library's current font format (size 0); the older ones
        // are never made by the build, and the library misreads their sizes.
        int ranges = d.Word() == 0 ? d.UnsignedWord() : 0;
        if (ranges == 0)
            d.Skip(-1);  // the library's font of no glyphs cannot even be destroyed
        for (; ranges > 0 && d.whole; ranges--) {
            // A range's glyphs are one bit (1) or one byte (0) a pixel, as the
            // build makes them; the library fails on most other values, and
            // the glyphs of the rest are of other sizes.
            int depth = d.Byte();
            if (depth > 1)
                d.Skip(-1);
            bool mono = depth == 1;
            long long first = d.Long(), last = d.Long();
            long long glyphs = last - first + 1;
            // Characters are Unicode's; every glyph has at least its 4-byte size.
            if (last > 0x10FFFF || glyphs < 1 || glyphs * 4 > d.left)
                d.Skip(-1);
            for (long long g = 0; g < glyphs && d.whole; g++) {
                long long w = d.Dimension(), h = d.Dimension();
                d.Skip(mono ? (w + 7) / 8 * h : w * h);
            }
        }
        break;
    }
    case DAT_FILE:            // a nested data file would need a walk of its own
    case DAT_RLE_SPRITE:      // the game uses none of these kinds of picture
    case DAT_C_SPRITE:
    case DAT_XC_SPRITE:
        d.Skip(-1);
        break;
    default:
        break;  // kept as raw bytes: the loader takes exactly the object's size
    }
}

// Walks the object headers of a data file without loading anything: the
// library's loader trusts the sizes it reads and crashes on a truncated or
// damaged file, so a file is only handed to it once every object it lists
// lies whole inside the file.
bool LayoutIsWhole(const char* name)
{
    long long length = UnpackedLength(name);
    PACKFILE* f = length >= 0 ? pack_fopen(name, F_READ_PACKED) : nullptr;
    if (!f)
        return false;
    HeaderWalk file(f, length);
    bool whole = file.Long() == DAT_MAGIC;
    long long count = file.Long();
    // Every object takes at least its 12 bytes of type and sizes.
    whole = whole && count > 0 && count * 12 <= file.left;
    for (long long i = 0; whole && i < count; i++) {
        int type = int32_t(file.Long());
        while (type == DAT_PROPERTY && file.whole) {
            // The property's own type: the library's loader loses one that
            // has the type marking the end of a list.
            if (int32_t(file.Long()) == DAT_END)
                file.Skip(-1);
            file.Skip(file.Long());
            type = int32_t(file.Long());
        }
        long long stored = file.Long();
        long long size = file.Long();
        // A negative size marks an object packed on its own: the build never
        // makes one, and its contents cannot be checked without unpacking.
        HeaderWalk data = file.Part(stored);
        if (type == DAT_END || stored == 0 || size != stored)
            data.Skip(-1);
        WalkObjectData(type, data);
        whole = data.Finish(file);
    }
    pack_fclose(f);
    return whole;
}

// Reads a variable-length number of a song's track (at most four bytes, all
// before end); false when it does not end in time.
bool ReadVarLen(const unsigned char*& p, const unsigned char* end, long& value)
{
    value = 0;
    for (int i = 0; i < 4 && p < end; i++) {
        value = (value << 7) | (*p & 0x7F);
        if (!(*p++ & 0x80))
            return true;
    }
    return false;
}

// The index of the first track of a song that the library's player would
// read beyond (it stops a track only at the track's end event, wherever that
// is), or -1 when every event of every track lies whole inside its track.
int TrackRunningPastItsEnd(const MIDI* song)
{
    for (int t = 0; t < MIDI_TRACKS; t++) {
        const unsigned char* p = song->track[t].data;
        if (!p || song->track[t].len <= 0)
            continue;  // the player skips an empty track
        const unsigned char* end = p + song->track[t].len;
        unsigned char running = 0;
        bool closed = false;
        long n;
        while (!closed) {
            if (!ReadVarLen(p, end, n) || p >= end)  // the time before the event
                return t;
            unsigned char status = *p & 0x80 ? *p++ : running;
            if (status == 0xFF) {  // a meta event: its type, length and bytes
                if (p >= end)
                    return t;
                closed = *p++ == 0x2F;
                if (!ReadVarLen(p, end, n) || n > end - p)
                    return t;
                p += n;
            } else if (status == 0xF0 || status == 0xF7) {  // system exclusive
                if (!ReadVarLen(p, end, n) || n > end - p)
                    return t;
                p += n;
            } else if (status >= 0x80 && status < 0xF0) {  // a channel event
                running = status;
                n = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                if (n > end - p)
                    return t;
                p += n;
            } else {
                return t;  // no status to run on, or one songs do not hold
            }
        }
    }
    return -1;
}

}  // namespace

std::string CheckDatafile(const DATAFILE* data, const CatalogueEntry* catalogue, int count)
{
    char why[160];
    for (int i = 0; i < count; i++) {
        const CatalogueEntry& want = catalogue[i];
        int type = data[i].type;
        if (type == DAT_END || (want.type != 0 && type != want.type)) {
            std::snprintf(why, sizeof why, "object %d is %s, expected %s", i, TypeName(type),
                          want.type ? TypeName(want.type) : "an object");
            return why;
        }
        int track = type == DAT_MIDI ? TrackRunningPastItsEnd((const MIDI*)data[i].dat) : -1;
        if (track >= 0) {
            std::snprintf(why, sizeof why,
                          "object %d is a MIDI song whose track %d runs past its end", i, track);
            return why;
        }
        if (type != DAT_BITMAP || want.width == 0)
            continue;
        const BITMAP* b = static_cast<const BITMAP*>(data[i].dat);
        bool fits = want.atLeast ? b->w >= want.width && b->h >= want.height
                                 : b->w == want.width && b->h == want.height;
        if (!fits) {
            std::snprintf(why, sizeof why, "object %d is %d x %d pixels, expected %s%d x %d", i,
                          b->w, b->h, want.atLeast ? "at least " : "", want.width, want.height);
            return why;
        }
    }
    return "";
}

DATAFILE* LoadCheckedDatafile(const char* name, const CatalogueEntry* catalogue, int count,
                              std::string& why)
{
    if (!exists(name)) {
        why = std::string("cannot find ") + name + " in " + CurrentFolder();
        return nullptr;
    }
    DATAFILE* data = LayoutIsWhole(name) ? load_datafile(name) : nullptr;
    if (!data) {
        why = std::string(name) + " in " + CurrentFolder() + " is damaged or unreadable";
        return nullptr;
    }
    std::string mismatch = CheckDatafile(data, catalogue, count);
    if (!mismatch.empty()) {
        unload_datafile(data);
        why = std::string(name) + " in " + CurrentFolder() + " does not fit the game: " + mismatch;
        return nullptr;
    }
    return data;
}

bool LoadGameData(std::string& why)
{
    thedata = LoadCheckedDatafile("data.dat", dataCatalogue, DATA_COUNT, why);
    if (thedata)
        thedata1 = LoadCheckedDatafile("data2.dat", data2Catalogue, DATA2_COUNT, why);
    if (thedata1)
        return true;
    UnloadGameData();
    return false;
}

void UnloadGameData()
{
    if (thedata)
        unload_datafile(thedata);
    if (thedata1)
        unload_datafile(thedata1);
    thedata = thedata1 = nullptr;
}
