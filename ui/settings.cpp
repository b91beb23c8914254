/*
 * Runs the graphics and sound settings as menus built from phrases, each with a handler that gets
 * the picked entry's position: true keeps the menu open, false leaves it.
 */
#include "ui/settings.h"

#include <allegro.h>

#include "base/globals.h"
#include "base/switch.h"
#include "ui/dialogs.h"
#include "ui/graphicsmodes.h"
#include "ui/menu.h"
#include "ui/message.h"

namespace {

// Help and cancel come after the mode entries, so any choice below MODE_ENTRIES indexes modeChains
// directly.
enum GraphicsEntry { GFX_HELP = MODE_ENTRIES, GFX_CANCEL };

// Positions in the sound menu, in the order given to MenuOf.
enum SoundEntry { MUSIC_FULL, MUSIC_MEDIUM, MUSIC_OFF, FX_FULL, FX_MEDIUM, FX_OFF, SOUND_RETURN };

const int fullVolume = 255, mediumVolume = 128;

// Goes through the chain of one mode entry. False when no mode is left.
bool ChangeMode(const GraphicsMode* chain)
{
    // Index of the attempt the chain granted, or negative when none; that attempt may carry a
    // fallback message.
    int granted = SetModeFromChain(chain);
    if (granted < 0)
        return false;
    MatchPicturesToScreen();
    HidePointer();
    if (chain[granted].message)
        Message(chain[granted].message);
    return true;
}

}  // namespace

bool Settings()
{
    Menu menu = MenuOf({SAY_32_WINDOWED, SAY_24_WINDOWED, SAY_32_FULLSCREEN, SAY_24_FULLSCREEN,
                        SAY_HELP, SAY_CANCEL});
    menu.palette = true;
    bool modeLeft = true;
    RunMenuScreen(menu, [&modeLeft](int choice) {
        if (choice == GFX_HELP) {
            HelpSettings1();
            // Keys typed on the help page do not reach the menu.
            clear_keybuf();
            return true;
        }
        // Cancel is tested first, so modeChains is never indexed with it.
        if (choice != GFX_CANCEL && !ChangeMode(modeChains[choice])) {
            bailout();
            modeLeft = false;
        }
        return false;
    });
    return modeLeft;
}

void SoundSettings()
{
    RunMenuScreen(MenuOf({SAY_MUSIC_FULL, SAY_MUSIC_MEDIUM, SAY_MUSIC_OFF, SAY_FX_FULL,
                          SAY_FX_MEDIUM, SAY_FX_OFF, SAY_RETURN}),
                  [](int choice) {
                      switch (choice) {
                      case MUSIC_FULL: gv.musicVolume = fullVolume; break;
                      case MUSIC_MEDIUM: gv.musicVolume = mediumVolume; break;
                      case MUSIC_OFF: gv.musicVolume = 0; break;
                      case FX_FULL: gv.soundVolume = fullVolume; break;
                      case FX_MEDIUM: gv.soundVolume = mediumVolume; break;
                      case FX_OFF: gv.soundVolume = 0; break;
                      case SOUND_RETURN: return false;
                      }
                      set_volume(gv.soundVolume, gv.musicVolume);
                      if (choice == FX_FULL || choice == FX_MEDIUM)
                          PlayEffect(DAT_SAMPLE_REMOVE);
                      if (choice == MUSIC_FULL || choice == MUSIC_MEDIUM)
                          PlayMenuMusic();
                      return true;
                  });
    // Music left off stops the playing MIDI once the menu closes.
    if (gv.musicVolume == 0)
        stop_midi();
}
