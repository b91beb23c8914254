// Fuzzes the data-file reader: any bytes as a data file must be either
// refused with a reason, or walked, loaded by the library and checked against
// both catalogues, without a crash, a hang, a leak or undefined behaviour.
#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/datafiles.h"
#include "tests/fuzz/fuzz_file.h"

// The loaded game data, which the reader's file also loads; unused here.
DATAFILE* thedata = nullptr;
DATAFILE* thedata1 = nullptr;

namespace {

const FuzzFile dataFile("datafile_fuzz");

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    // As the build's check loads them: pictures kept at their own depth.
    set_color_depth(32);
    set_color_conversion(COLORCONV_NONE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!dataFile.Write(data, size))
        return 0;

    std::string why;
    DATAFILE* loaded = LoadCheckedDatafile(dataFile.path.c_str(), dataCatalogue, DATA_COUNT, why);
    if (!loaded && why.empty()) {
        std::fprintf(stderr, "datafile_fuzz: refused without a reason\n");
        std::abort();
    }
    if (loaded) {
        CheckDatafile(loaded, data2Catalogue, DATA2_COUNT);
        unload_datafile(loaded);
    }
    return 0;
}
