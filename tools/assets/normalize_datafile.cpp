// Makes a packed data file the same bytes in every build. The library's tools
// leave two things that change from one run to the next:
//   - dat writes each palette (PAL) as 256 entries of red, green, blue and a
//     filler byte it never sets, so the fillers hold whatever was in memory;
//     they are set to 0 here (the library reads only the three colours);
//   - pat2dat writes the time it ran into the patch index of patches.dat
//     ("# Date: Sun Dec 13 12:51:18 2026"); with --date the line gets the
//     build's one date instead, in the same format and length, in UTC.
// The file is read whole, changed in memory and put in place by a rename.
// usage: normalize_datafile [--date SECONDS_SINCE_1970] FILE...
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A data file without compression: the packfile's magic, the data file's,
// the count of objects, then each object's properties and body (see the
// library's documentation of the grabber's file format).
const char PLAIN_PACKFILE[] = "slh.";
const char DATAFILE_MAGIC[] = "ALL.";
const std::string DATE_LINE = "# Date: ";
const size_t PALETTE_BYTES = 256 * 4;

// What to change; one for the whole run.
struct Fix {
    bool restamp = false;
    std::string date;   // what the date line says instead, when restamp
    int dates = 0;      // date lines rewritten in the current file
};

uint32_t ReadLong(const std::vector<unsigned char>& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
           uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]);
}

// Walks count objects from at (a nested data file, type FILE, holds its own
// count and objects). Returns an empty string, or what is wrong.
std::string WalkObjects(std::vector<unsigned char>& bytes, size_t& at, uint32_t count, Fix& fix)
{
    for (uint32_t i = 0; i < count; i++) {
        for (;;) {
            if (at + 12 > bytes.size())
                return "cut short in object " + std::to_string(i);
            if (std::memcmp(&bytes[at], "prop", 4) != 0)
                break;
            at += 12 + ReadLong(bytes, at + 8);
        }
        std::string type(bytes.begin() + at, bytes.begin() + at + 4);
        uint32_t size = ReadLong(bytes, at + 4);
        at += 12;
        if (size & 0x80000000u)
            return "object " + std::to_string(i) + " is compressed";
        if (type == "FILE") {
            if (at + 4 > bytes.size())
                return "cut short in object " + std::to_string(i);
            size_t inner = at + 4;
            std::string why = WalkObjects(bytes, inner, ReadLong(bytes, at), fix);
            if (!why.empty())
                return why;
        } else if (at + size > bytes.size()) {
            return "cut short in object " + std::to_string(i);
        } else if (type == "PAL " && size == PALETTE_BYTES) {
            for (size_t k = 3; k < PALETTE_BYTES; k += 4)
                bytes[at + k] = 0;
        } else if (type == "DATA" && fix.restamp) {
            std::string body(bytes.begin() + at, bytes.begin() + at + size);
            size_t line = body.find(DATE_LINE);
            if (line != std::string::npos) {
                size_t from = line + DATE_LINE.size();
                size_t end = body.find('\n', from);
                if (end == std::string::npos || end - from != fix.date.size())
                    return "object " + std::to_string(i) + ": a date line of another length";
                std::memcpy(&bytes[at + from], fix.date.data(), fix.date.size());
                fix.dates++;
            }
        }
        at += size;
    }
    return "";
}

bool Normalize(const std::string& path, Fix& fix)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.size() < 12) {
        std::fprintf(stderr, "normalize_datafile: cannot read %s\n", path.c_str());
        return false;
    }
    if (std::memcmp(&bytes[0], PLAIN_PACKFILE, 4) != 0 ||
        std::memcmp(&bytes[4], DATAFILE_MAGIC, 4) != 0) {
        std::fprintf(stderr, "normalize_datafile: %s is not an uncompressed data file\n",
                     path.c_str());
        return false;
    }
    size_t at = 12;
    std::string why = WalkObjects(bytes, at, ReadLong(bytes, 8), fix);
    if (why.empty() && fix.restamp && fix.dates == 0)
        why = "no date line to set";
    if (!why.empty()) {
        std::fprintf(stderr, "normalize_datafile: %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    std::string tmp = path + ".tmp";
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "normalize_datafile: cannot write %s: %s\n", path.c_str(),
                     std::strerror(errno));
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Fix fix;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--date") {
        char* end = nullptr;
        std::time_t when = std::time_t(std::strtoll(argv[2], &end, 10));
        std::tm utc{};
        char text[64];
        if (*argv[2] == '\0' || *end != '\0' || !gmtime_r(&when, &utc) ||
            std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &utc) == 0) {
            std::fprintf(stderr, "normalize_datafile: not a time: %s\n", argv[2]);
            return 2;
        }
        fix.restamp = true;
        fix.date = text;
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: normalize_datafile [--date SECONDS_SINCE_1970] FILE...\n");
        return 2;
    }
    for (int i = first; i < argc; i++) {
        fix.dates = 0;
        if (!Normalize(argv[i], fix))
            return 1;
    }
    return 0;
}
