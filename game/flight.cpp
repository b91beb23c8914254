// Aiming, flight and fixing the item on the field.
#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "base/options.h"
#include "ui/phrases.h"
#include "ui/speech.h"
#include "base/switch.h"
#include "game/aimclock.h"
#include "game/classes.h"
#include "ui/menu.h"

int AutoPickTicks()
{
    return options.autopick / tickMs;
}

void Game::Aim()
{
    unsigned int delay = PacedDuration(rand() % 20 + 10);
    bool unlucky = rand() % 15 < explosions;
    SwitchWay way = CurrentWay();
    // With step scanning on one switch the shot fires by itself this long
    // after the last move, or after loading.
    bool autoPick = AutoPicks();
    unsigned int pickTicks = unsigned(AutoPickTicks());
    bool held = false;  // hold scanning: the switch has been down since the last frame

    WaitSwitchUp();
    StopSpeech();  // the aim's own sounds are never hidden by a voice
    fieldShown = false;
    for (;;) {
        unsigned int now = timer_cnt;
        if (!misfired && explosions > 0 && now > delay && unlucky) {
            misfired = true;
            misfireTick = now;
            PlayEffect(DAT_SAMPLE_MISFIRE);
        }
        unsigned int waited = std::min(now - lastMoveTick, pickTicks);
        shotCountdown = autoPick && options.highlight ? int(pickTicks - waited) : -1;
        DrawItems();
        WaitFrame();
        clock += SwingPerFrame();
        if (key[KEY_ESC])
            gv.quitting = true;
        Switches s = PollSwitches();
        bool fire;
        if (way == WAY_HOLD) {
            // The arrow swings while the switch is held; letting go fires.
            aim.Hold(s.pick);
            if (s.pick)
                lastMoveTick = timer_cnt;
            fire = held && !s.pick;
            held = s.pick;
        } else {
            // Stepped, or with one switch walked, whose move switch is never down.
            // With step scanning a press on its way to the acceptance time
            // holds the wait, as in the menus: the shot never goes off under
            // the finger.
            aim.Frame(s.moved, s.move);
            if (s.move || (autoPick && SwitchPending()))
                lastMoveTick = timer_cnt;
            fire = s.pick || (autoPick && timer_cnt - lastMoveTick >= pickTicks);
        }
        if (fire || gv.quitting || misfired)
            break;
    }
    shotCountdown = -1;
    PlayEffect(DAT_SAMPLE_SHOT);
}

void Game::Fly()
{
    if (gv.quitting)
        return;
    // "Escape?" over the field: the boxes keep the width they are made with.
    Menu question = MenuOf({SAY_YES, SAY_NO});
    question.x = 254;
    question.title = Shown(SAY_ESCAPE);
    question.fitWidth = false;
    question.waitPick = 1;  // waiting plays on

    gv.escaping = false;
    bool hit = false;
    bool held = true;  // the press that fired, or one still held from before
    // The flight ends on the answer "Yes", not on the flag itself: the close
    // button may raise it at any moment of a frame, and is asked next frame.
    bool leave = false;
    loaded->dx = std::sin(angle) * 5.0;
    loaded->dy = std::cos(angle) * -5.0;
    do {
        if (held && !SwitchDown())
            held = false;
        if (!held && SwitchDown())
            gv.escaping = true;
        if (gv.escaping) {
            unsigned int ticks = timer_cnt;
            if (RunMenu(question) == 1)
                gv.escaping = false;
            else
                leave = true;
            timer_cnt = ticks;
            fieldShown = false;
        }
        DrawItems();
        WaitFrame();
        loaded->Move();
        loaded->Bounce();
        hit = CheckHits();
    } while (loaded->y > 14.0 && !hit && !gv.quitting && !leave);
    if (!leave)
        gv.escaping = false;  // a click in the flight's last frame comes too late

    FixBall(loaded);
    loaded = nullptr;  // the place owns it now
}

bool Game::CheckHits()
{
    for (int i = 0; i < PLACE_COUNT; i++)
        if (places[i].ball && places[i].distance(loaded) < 30.0)
            return true;
    return false;
}

void Game::FixBall(Ball* ball)
{
    lastPlace = &places[0];
    double best = 999999.0;
    for (int i = 0; i < PLACE_COUNT; i++) {
        if (places[i].ball)
            continue;
        double d = places[i].distance(ball);
        if (d < best) {
            best = d;
            lastPlace = &places[i];
        }
    }
    lastPlace->ball = ball;
    ball->x = lastPlace->x;
    ball->y = lastPlace->y;
}
