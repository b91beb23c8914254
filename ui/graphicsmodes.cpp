/*
 * Holds the fallback chains of graphics modes and tries a chain's modes in turn until the library
 * grants one. It also converts the bitmaps of both data files into the screen's colour depth. The
 * conversion reads the depth from the screen, so it belongs after a successful mode change.
 */
#include "ui/graphicsmodes.h"

#include <allegro.h>

#include "base/display.h"
#include "base/globals.h"
#include "base/options.h"
#include "ui/phrases.h"

const GraphicsMode modeChains[MODE_ENTRIES][CHAIN_LENGTH] = {
    {{32, GFX_AUTODETECT_WINDOWED, nullptr},
     {24, GFX_AUTODETECT_WINDOWED, Shown(SAY_DEPTH_24)},
     {32, GFX_AUTODETECT_FULLSCREEN, Shown(SAY_FULLSCREEN)},
     {24, GFX_AUTODETECT_FULLSCREEN, Shown(SAY_FULLSCREEN_24)}},
    {{24, GFX_AUTODETECT_WINDOWED, nullptr},
     {32, GFX_AUTODETECT_WINDOWED, Shown(SAY_DEPTH_32)},
     {24, GFX_AUTODETECT_FULLSCREEN, Shown(SAY_FULLSCREEN)},
     {32, GFX_AUTODETECT_FULLSCREEN, Shown(SAY_FULLSCREEN_32)}},
    {{32, GFX_AUTODETECT_FULLSCREEN, nullptr},
     {24, GFX_AUTODETECT_FULLSCREEN, Shown(SAY_DEPTH_24)},
     {32, GFX_AUTODETECT_WINDOWED, Shown(SAY_WINDOWED)},
     {24, GFX_AUTODETECT_WINDOWED, Shown(SAY_WINDOWED_24)}},
    {{24, GFX_AUTODETECT_FULLSCREEN, nullptr},
     {32, GFX_AUTODETECT_FULLSCREEN, Shown(SAY_DEPTH_32)},
     {24, GFX_AUTODETECT_WINDOWED, Shown(SAY_WINDOWED)},
     {32, GFX_AUTODETECT_WINDOWED, Shown(SAY_WINDOWED_32)}},
};

namespace {

// Walks a data file's objects up to its DAT_END entry and replaces each bitmap of another depth
// with a copy in depth; a null file is left alone.
void MatchDepth(DATAFILE* data, int depth)
{
    if (!data)
        return;
    for (DATAFILE* object = data; object->type != DAT_END; object++) {
        if (object->type != DAT_BITMAP)
            continue;
        BITMAP* old = static_cast<BITMAP*>(object->dat);
        if (bitmap_color_depth(old) == depth)
            continue;
        BITMAP* converted = create_bitmap_ex(depth, old->w, old->h);
        // When the copy cannot be allocated, the original bitmap stays in place.
        if (!converted)
            continue;
        // Magenta, the mask colour of every true-colour depth, stays magenta.
        blit(old, converted, 0, 0, 0, 0, old->w, old->h);
        // The old bitmap is freed, so no pointer to it may outlive this call.
        destroy_bitmap(old);
        object->dat = converted;
    }
}

}  // namespace

int SetModeFromChain(const GraphicsMode* chain)
{
    for (int i = 0; i < CHAIN_LENGTH; i++) {
        // The colour depth is set before each request, because the library creates the mode at the
        // current depth.
        set_color_depth(chain[i].depth);
        if (RequestMode(chain[i].card, options.scale) == 0)
            return i;
    }
    return -1;
}

void MatchPicturesToScreen()
{
    int depth = bitmap_color_depth(screen);
    MatchDepth(thedata, depth);
    MatchDepth(thedata1, depth);
}
