#include "ui/dialogs.h"

#include <allegro.h>

#include <algorithm>

#include "base/display.h"
#include "base/globals.h"
#include "base/options.h"
#include "base/phrases.h"
#include "base/poll.h"
#include "base/speech.h"
#include "base/switch.h"

namespace {

char okText[] = "ok";

// The layout every information page shares: a grey box, a pale green text
// box and the "ok" button, whose shortcut is the space character.
DIALOG Box()
{
    return {d_box_proc, 112, 64, 424, 312, 0, 0xAAAAAA, 0, 0, 0, 0, nullptr, nullptr, nullptr};
}

DIALOG TextBox(const char* text)
{
    return {d_textbox_proc, 120, 72, 408, 264, -1, 0xDDFFDD, 0, 0, 0, 0,
            const_cast<char*>(text), nullptr, nullptr};
}

// The "ok" button. Besides its shortcut, the switch closes the page as the
// button would: a click anywhere in the window, a joystick button, the space
// key. The switch must be seen up first, so a press held from before the
// page opened does not close it.
int OkButtonProc(int msg, DIALOG* d, int c)
{
    static bool armed = false;  // the switch was up since the page opened; reset at its start
    switch (msg) {
    case MSG_START:
        armed = false;
        break;
    case MSG_IDLE:
        if (!SwitchDown())
            armed = true;
        else if (armed)
            return D_CLOSE;
        break;
    case MSG_KEY:
        // With an acceptance time or a debounce the typed space alone does
        // not close the page: the switch, which applies them, does.
        if (options.hold || options.debounce)
            return D_O_K;
        break;
    }
    return d_button_proc(msg, d, c);
}

DIALOG OkButton()
{
    return {OkButtonProc, 312, 344, 40, 16, -1, 0xDDFFDD, ' ', D_EXIT, 0, 0, okText, nullptr,
            nullptr};
}

// The dialog manager polls without pause; this invisible object sleeps 10 ms
// whenever the page is idle, as the menus do between their polls. It stands
// after the button, so the indices the pages return keep their meaning.
int IdleProc(int msg, DIALOG*, int)
{
    if (msg == MSG_IDLE)
        Pause(menuPoll);
    return D_O_K;
}

DIALOG Yield()
{
    return {IdleProc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr};
}

DIALOG End()
{
    return {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr};
}

// Runs a page until it is left through its button (index button); any other
// way out, such as the Esc key, opens it again at once. The page's text is
// read aloud from its opening until the press that closes it.
void RunUntilButton(DIALOG* page, int button, const char* text)
{
    Speak(text);
    while (popup_dialog(page, -1) != button) {
    }
    StopSpeech();
}

void ShowHelpPage(const char* text, bool setPalette)
{
    InfoPage page(text);
    RunInfoPage(page, setPalette, text);
}

}  // namespace

InfoPage::InfoPage(const char* text) : objects{Box(), TextBox(text), OkButton(), Yield(), End()}
{
}

void RunInfoPage(InfoPage& page, bool setPalette, const char* spoken)
{
    clear_keybuf();
    if (setPalette)
        set_palette(DATA_PALETTE(DAT_MAIN_PALETTE));
    RunUntilButton(page.objects, 2, spoken);
    WaitSwitchUp();
}

void Help()
{
    ShowHelpPage(Shown(SAY_HELP_PAGE_1), true);
    ShowHelpPage(Shown(SAY_HELP_PAGE_2), false);
}

void About()
{
    DIALOG page[] = {Box(), TextBox(Shown(SAY_CREDITS)),
                     {d_bitmap_proc, 134, 237, 380, 99, 0, 0xAAAAAA, 0, 0, 0, 0,
                      DATA_BITMAP(DAT_CREDITS_PICTURE), nullptr, nullptr},
                     OkButton(), Yield(), End()};
    clear_keybuf();
    text_mode(-1);
    set_palette(DATA_PALETTE(DAT_MAIN_PALETTE));
    RunUntilButton(page, 3, Shown(SAY_CREDITS));
    WaitSwitchUp();
}

int HelpSettings1()
{
    InfoPage page(Shown(SAY_GRAPHICS_HELP));
    clear_keybuf();
    WaitSwitchUp();
    text_mode(-1);
    set_palette(DATA_PALETTE(DAT_MAIN_PALETTE));
    Speak(Shown(SAY_GRAPHICS_HELP));
    int result = popup_dialog(page.objects, -1);
    StopSpeech();
    return result;
}

void Startup()
{
    blit(DATA_BITMAP(DAT_BACKGROUND), screen, 0, 0, 0, 0, 640, 480);
    for (int i = 0; i < 29 && !SwitchDown(); i++)
        Pause(100);
    Help();
    draw_sprite(screen, DATA_BITMAP(DAT_TITLE_OVERLAY_LOW), 0, 202);
    draw_sprite(screen, DATA_BITMAP(DAT_TITLE_OVERLAY_TOP), 0, 0);
    draw_sprite(screen, DATA_BITMAP(DAT_TITLE_OVERLAY_LEFT), 119, 234);
    draw_sprite(screen, DATA_BITMAP(DAT_TITLE_OVERLAY_RIGHT), 412, 236);
    WaitSwitchDown();
    WaitSwitchUp();
    stop_midi();
}

void Alert(const char* line, const char* button)
{
    Speak(line);
    if (!PictureCopied()) {
        alert(line, nullptr, nullptr, button, nullptr, 0, 0);
        StopSpeech();
        return;
    }
    // The library's own layout: sizes from the font's height and the width
    // of a space, the text one line down, the button below it.
    int space = text_length(font, " "), height = text_height(font);
    int buttonWidth = gui_strlen(button) + space * 3;
    int w = std::max(gui_strlen(line), buttonWidth) + space * 4, h = height * 8;
    DIALOG box[] = {
        {d_shadow_box_proc, 0, 0, w, h, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
        {d_ctext_proc, w / 2, height, 0, 0, 0, 0, 0, 0, 0, 0, const_cast<char*>(line), nullptr,
         nullptr},
        {OkButtonProc, w / 2 - buttonWidth / 2, height * 5, buttonWidth, height * 2, 0, 0, 0,
         D_EXIT, 0, 0, const_cast<char*>(button), nullptr, nullptr},
        Yield(),
        End()};
    position_dialog(box, (640 - w) / 2, (480 - h) / 2);
    set_dialog_color(box, gui_fg_color, gui_bg_color);
    box[1].bg = -1;
    clear_keybuf();
    PollUntil([] { return !gui_mouse_b(); });
    popup_dialog(box, 2);
    StopSpeech();
}

void bailout()
{
    allegro_message("Unable to set the graphic mode. Tried with 32/24 bit fullscreen/windowed.");
}
