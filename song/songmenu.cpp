/*
 * Runs the karaoke menu. Each choice does one of three things: it plays the recorded vocals under
 * a picture until the switch, builds and plays a lyrics page for one of four MIDI songs, or shows
 * the help. A choice is matched against SongEntry, and a song choice picks its song by its offset
 * from PITCH1_MELODY, so the menu's phrases, the enum and the songs array must stay in one order.
 * PlayKaraoke deletes the Karaoke it makes on every path.
 */
#include "song/songmenu.h"

#include <allegro.h>

#include <new>

#include "base/globals.h"
#include "base/poll.h"
#include "base/switch.h"
#include "song/karaoke.h"
#include "song/mp3.h"
#include "ui/frame.h"
#include "ui/menu.h"
#include "ui/page.h"
#include "ui/phrases.h"

namespace {

// The values are menu positions: they must follow the order of the phrases given to MenuOf in
// RunKaraoke.
enum SongEntry { LISTEN, PITCH1_MELODY, PITCH1_BACKING, PITCH2_MELODY, PITCH2_BACKING, HELP, RETURN };

const int mp3BufferLength = 65536;

// The song help: any way out closes it.
void ShowHelp()
{
    Page page;
    page.text = Shown(SAY_SONG_HELP);
    page.reopen = false;
    ShowPage(page);
}

}  // namespace

void PlaySongTrack()
{
    blit(DATA2_BITMAP(DAT2_MP3_PICTURE), screen, 0, 0, 128, 50, 384, 280);
    Frame(screen, 128, 50, 511, 329, makecol(80, 220, 40));
    MP3FILE* mp3 = open_mp3_file("vocals.mp3");
    WaitSwitchUp();
    if (mp3)
        play_mp3_file(mp3, mp3BufferLength, 255, 128);
    // When the recording ends the page stays, silent, until the key. A poll
    // at the menus' rhythm keeps the stream fed: half of its sample lasts
    // about a third of a second.
    PollUntil([&mp3] {
        if (SwitchDown())
            return true;
        // Once the stream reports its end, it is closed and mp3 is set to null so it is not polled
        // again.
        if (mp3 && poll_mp3_file(mp3)) {
            close_mp3_file(mp3);
            mp3 = nullptr;
        }
        return false;
    }, menuPoll);
    close_mp3_file(mp3);
}

void PlayKaraoke(MIDI* song)
{
    WaitSwitchUp();
    // The lyrics font is taken from thedata1, so without it no page can be built.
    if (!thedata1)
        return;
    Karaoke* myKaraoke = new (std::nothrow)
        Karaoke("lyrics.txt", (FONT*)thedata1[DAT2_LYRICS_FONT].dat,
                DATA2_PALETTE(DAT2_SUNG_PALETTE), DATA2_PALETTE(DAT2_UNSUNG_PALETTE), song);
    if (!myKaraoke || !myKaraoke->ok) {
        Alert(Shown(SAY_KARAOKE_NOT_OK), "Ok");
        delete myKaraoke;
        return;
    }
    int w = myKaraoke->Width();
    // The work area is 40 pixels wider than the widest line, leaving 20 on each side. For w = 200
    // it is 240 pixels wide at x = 200, and the frame runs from 200 to 440 around it.
    myKaraoke->CreateWindow(w + 40, 400, DATA2_BITMAP(DAT2_LYRICS_TILE));
    if (myKaraoke->workarea) {
        Frame(screen, 300 - w / 2, 40, w / 2 + 340, 440, makecol(180, 100, 20));
        myKaraoke->Play(300 - w / 2, 40);
    }
    delete myKaraoke;
}

void RunKaraoke()
{
    stop_midi();
    static const int songs[] = {DAT_SONG_PITCH1_MELODY, DAT_SONG_PITCH1_BACKING,
                                DAT_SONG_PITCH2_MELODY, DAT_SONG_PITCH2_BACKING};
    RunMenuScreen(MenuOf({SAY_LISTEN, SAY_P1_MELODY, SAY_P1_BACKING, SAY_P2_MELODY,
                          SAY_P2_BACKING, SAY_HELP, SAY_RETURN}),
                  [](int choice) {
                      switch (choice) {
                      case LISTEN:
                          ShowBackground();
                          PlaySongTrack();
                          break;
                      case PITCH1_MELODY:
                      case PITCH1_BACKING:
                      case PITCH2_MELODY:
                      case PITCH2_BACKING:
                          ShowBackground();
                          // For example, PITCH2_BACKING (4) minus PITCH1_MELODY (1) gives 3, the
                          // last song in songs.
                          PlayKaraoke(DATA_MIDI(songs[choice - PITCH1_MELODY]));
                          break;
                      case HELP:
                          ShowHelp();
                          break;
                      }
                      return choice != RETURN;
                  });
}
