// Build-time tool: writes what the voice says for each phrase of the game's
// table (ui/phrases.h) into DIR/N.txt, N being the phrase's index, so the
// voice is rendered from the very texts the screens show.
// usage: phrasetexts DIR
#include <cstdio>
#include <string>

#include "ui/phrases.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: phrasetexts DIR\n");
        return 2;
    }
    for (int i = 0; i < PHRASE_COUNT; i++) {
        std::string path = std::string(argv[1]) + "/" + std::to_string(i) + ".txt";
        FILE* f = std::fopen(path.c_str(), "w");
        if (!f || std::fputs(SpokenText(i), f) < 0 || std::fclose(f) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    std::printf("%d\n", PHRASE_COUNT);
    return 0;
}
