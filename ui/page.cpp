#include "ui/page.h"

#include <algorithm>
#include <vector>

#include "base/display.h"
#include "base/globals.h"
#include "base/options.h"
#include "base/poll.h"
#include "base/switch.h"
#include "ui/speech.h"

namespace {

char okText[] = "ok";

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

// The dialog manager polls without pause; this invisible object sleeps 10 ms
// whenever the page is idle, as the menus do between their polls.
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

}  // namespace

void ShowPage(const Page& page)
{
    // The layout every page shares: the grey box, the text box, the picture
    // if any, the "ok" button, the idle object and the end.
    std::vector<DIALOG> objects = {
        {d_box_proc, 112, 64, 424, 312, 0, 0xAAAAAA, 0, 0, 0, 0, nullptr, nullptr, nullptr},
        {page.drawText ? page.drawText : d_textbox_proc, 120, 72, 408, 264, -1, 0xDDFFDD, 0, 0,
         0, 0, page.drawText ? page.drawData : const_cast<char*>(page.text), nullptr, nullptr}};
    if (page.picture)
        objects.push_back({d_bitmap_proc, 134, 237, 380, 99, 0, 0xAAAAAA, 0, 0, 0, 0,
                           page.picture, nullptr, nullptr});
    int button = int(objects.size());
    objects.push_back({OkButtonProc, 312, 344, 40, 16, -1, 0xDDFFDD, ' ', D_EXIT, 0, 0, okText,
                       nullptr, nullptr});
    objects.push_back(Yield());
    objects.push_back(End());

    clear_keybuf();
    if (page.releaseFirst)
        WaitSwitchUp();
    text_mode(-1);
    if (page.palette)
        set_palette(DATA_PALETTE(DAT_MAIN_PALETTE));
    Speak(page.spoken ? page.spoken : page.text);
    int result;
    do {
        result = popup_dialog(objects.data(), -1);
    } while (page.reopen && result != button);
    StopSpeech();
    WaitSwitchUp();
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
