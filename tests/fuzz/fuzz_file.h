// The file a fuzzer writes each input to, for readers that take a file name:
// in $TMPDIR (or /tmp), named for the fuzzer and its process.
#ifndef ORBITPUB_TESTS_FUZZ_FUZZ_FILE_H
#define ORBITPUB_TESTS_FUZZ_FUZZ_FILE_H

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

class FuzzFile {
public:
    explicit FuzzFile(const char* fuzzer)
    {
        const char* dir = std::getenv("TMPDIR");
        path = std::string(dir ? dir : "/tmp") + "/" + fuzzer + "." + std::to_string(getpid());
    }
    ~FuzzFile() { std::remove(path.c_str()); }

    std::string path;  // set once

    // Makes the input the whole file; false when it cannot be written.
    bool Write(const uint8_t* data, size_t size) const
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return false;
        bool whole = std::fwrite(data, 1, size, f) == size;
        return std::fclose(f) == 0 && whole;
    }
};

#endif
