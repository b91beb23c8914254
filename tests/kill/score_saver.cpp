// Saves games into the best-scores table of a folder, one after another, as
// fast as it can, for the kill test: game n scores n points, from the first
// game given on. "saving n" goes to stdout before each save begins. With a
// third argument, "once", it saves one game and ends.
#include <cstdio>
#include <cstdlib>

#include "session/scores.h"

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: score_saver FOLDER FIRST-GAME [once]\n");
        return 2;
    }
    ScoreFile file(argv[1]);
    ScoreTable shown;
    for (int n = std::atoi(argv[2]);; n++) {
        std::printf("saving %d\n", n);
        std::fflush(stdout);
        file.Record({n, 0, "2026-12-13 07:05", 100, 1}, shown);
        if (argc == 4)
            return 0;
    }
}
