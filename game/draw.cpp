// Composing the field: background, arrow wheel, characters, items.
#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "game/classes.h"
#include "ui/onekeymenu.h"

namespace {

// Where the arrow wheel's picture stands in the field; it turns about its middle.
const int wheelX = 79, wheelY = 288;

// The bar of the time before the shot, under the wheel: its inside, framed
// by a pixel of black.
const int barLeft = 92, barTop = 392, barRight = 160, barBottom = 397;

}  // namespace

int Game::DrunkStage() const
{
    return (explosions > 0) + (explosions > 5) + (explosions > 10);
}

void Game::Compose(Ball* launched, bool showNext)
{
    blit(background, buffer, 0, 0, 0, 0, 240, 400);
    DrawWheel();
    if (launched)
        launched->Draw(buffer);
    DrawTamm();
    DrawGurk();
    if (showNext && next)
        next->Draw(buffer);
    DrawBalls();
    if (shotCountdown >= 0) {
        int black = makecol(0, 0, 0);
        rect(buffer, barLeft - 1, barTop - 1, barRight + 1, barBottom + 1, black);
        DrawTimeBar(buffer, barLeft, barTop, barRight, barBottom, shotCountdown,
                    AutoPickTicks(), black);
    }
}

void Game::DrawItems()
{
    // Within a turn only the launcher's corner and the rows the item has
    // flown through can change: the items on the field stay put. So, once
    // the screen shows the frame before, the frame is composed and copied
    // from the higher of the item's top and the top of the arrow wheel
    // (which, turning about its middle, reaches half its diagonal above it,
    // and a pixel more for rounding).
    int top = 0;
    if (fieldShown) {
        BITMAP* wheel = DATA_BITMAP(DAT_ARROW_WHEEL);
        int reach = int(std::ceil(std::hypot(wheel->w, wheel->h) / 2)) + 1;
        int wheelTop = wheelY + wheel->h / 2 - reach;
        top = std::clamp(std::min(wheelTop, loaded ? int(loaded->y - 15) : 0), 0, 399);
    }
    set_clip_rect(buffer, 0, top, 239, 399);
    // The next item stays hidden while Gurk is busy loading.
    Compose(loaded, timer_cnt > 20u);
    set_clip_rect(buffer, 0, 0, 239, 399);
    blit(buffer, screen, 0, top, fieldX, fieldY + top, 240, 400 - top);
    int bonus = startbonus;
    if (!fieldShown || bonus != shownBonus)
        bonusDigits->Print(screen, 460, 150, bonus, 4);
    shownBonus = bonus;
    fieldShown = true;
}

void Game::DrawBalls()
{
    for (int i = 0; i < PLACE_COUNT; i++)
        if (places[i].ball)
            places[i].ball->Draw(buffer);
}

double Game::SoberTime() const
{
    return PlayerSwings() ? aim.time : clock;
}

void Game::DrawWheel()
{
    angle = 1.2 * (swing1.elong(SoberTime()) + swing2.elong(clock) + swing3.elong(clock));
    rotate_sprite(buffer, DATA_BITMAP(DAT_ARROW_WHEEL), wheelX, wheelY,
                  ftofix(angle * 40.74366543152521));
}

void Game::DrawGurk()
{
    // Set while Gurk loads; the first drawing after it may hiccup.
    static bool first = false;
    int stage = DrunkStage();
    bool loading = timer_cnt <= 19u;
    if (loading) {
        first = true;
    } else {
        if (first && stage > 1 && rand() % 3 == 0)
            PlayEffect(DAT_SAMPLE_HICCUP);
        first = false;
    }
    int set = stage < 2 ? stage : 2;
    draw_sprite(buffer, DATA_BITMAP(DAT_GURK_FIRST + 2 * set + loading), 5, 330);
}

void Game::DrawTamm()
{
    int stage = DrunkStage();
    int i = 2 * stage;
    if (i > 4)
        i = 4;
    if (sway1.elong(SoberTime()) + sway2.elong(clock) + sway3.elong(clock) < 0)
        i += 1;
    BITMAP* picture;
    int raise = 0;
    if (misfired) {
        picture = DATA_BITMAP(DAT_TAMM_MISFIRE);
        raise = 10;
        if (timer_cnt - misfireTick > 20u)
            misfired = false;
    } else {
        picture = DATA_BITMAP(DAT_TAMM_FIRST + i);
    }
    draw_sprite(buffer, picture, 140, 335 - raise);
}

void Game::PrintScore()
{
    scoreDigits->Print(screen, 460, 65, score, 5);
}
