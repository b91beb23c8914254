#include "session/bestscores.h"

#include <cstdio>

#include "ui/page.h"
#include "ui/phrases.h"
#include "ui/whoisplaying.h"

namespace {

const Phrase emptyLines[] = {SAY_NO_SCORES, SAY_SCORES_KEPT};

// Where the columns stand in the text box: numbers end at their x, the
// date and time begins at its x.
const int rankRight = 22, pointsRight = 100, levelsRight = 152, whenLeft = 164,
          paceRight = 326, switchesRight = 400;
const int titleTop = 8, headTop = 36, firstRowTop = 60, rowPitch = 19;
// The player's picture, in the corner left of the title, clear of the heads.
const int pictureLeft = 6, pictureTop = 4;

// The page's title: the player's, or "Best Scores".
Phrase Title(int player)
{
    return player == NO_PLAYER ? SAY_BEST_SCORES : Phrase(SAY_ROCKETS_SCORES + player);
}

void Right(BITMAP* page, const char* text, int x, int y, int color)
{
    textout_right_ex(page, font, text, x, y, color, -1);
}

// A short value centred under a heading that ends at right.
void Under(BITMAP* page, const char* text, const char* heading, int right, int y, int color)
{
    textout_centre_ex(page, font, text, right - text_length(font, heading) / 2, y, color, -1);
}

void DrawTable(BITMAP* page, const ScoreTableView& view)
{
    int ink = makecol(0, 0, 0), head = makecol(70, 40, 40);
    textout_centre_ex(page, font, Shown(Title(view.player)), page->w / 2, titleTop, ink, -1);
    if (view.player != NO_PLAYER)
        draw_sprite(page, PlayerPicture(view.player), pictureLeft, pictureTop);
    const ScoreTable& table = *view.table;
    if (table.empty()) {
        for (int i = 0; i < 2; i++)
            textout_centre_ex(page, font, Shown(emptyLines[i]), page->w / 2,
                              firstRowTop + 40 + i * rowPitch, head, -1);
        return;
    }
    Right(page, "Score", pointsRight, headTop, head);
    Right(page, "Levels", levelsRight, headTop, head);
    textout_ex(page, font, "Played", whenLeft, headTop, head, -1);
    Right(page, "Pace", paceRight, headTop, head);
    Right(page, "Switches", switchesRight, headTop, head);
    hline(page, 8, headTop + text_height(font) + 2, page->w - 9, head);
    for (int i = 0; i < int(table.size()); i++) {
        const Score& game = table[i];
        int y = firstRowTop + i * rowPitch;
        if (i == view.lit)
            rectfill(page, 4, y - 2, page->w - 5, y + rowPitch - 4, makecol(217, 164, 65));
        char text[32];
        std::snprintf(text, sizeof text, "%d.", i + 1);
        Right(page, text, rankRight, y, ink);
        std::snprintf(text, sizeof text, "%d", game.points);
        Right(page, text, pointsRight, y, ink);
        std::snprintf(text, sizeof text, "%d", game.levelsWon);
        Under(page, text, "Levels", levelsRight, y, ink);
        textout_ex(page, font, game.when.c_str(), whenLeft, y, ink, -1);
        std::snprintf(text, sizeof text, "%d%%", game.pace);
        Right(page, text, paceRight, y, ink);
        std::snprintf(text, sizeof text, "%d", game.switches);
        Under(page, text, "Switches", switchesRight, y, ink);
    }
}

}  // namespace

int ScoreTableProc(int msg, DIALOG* d, int c)
{
    if (msg != MSG_DRAW)
        return D_O_K;
    BITMAP* target = gui_get_screen();
    BITMAP* page = create_bitmap(d->w, d->h);
    if (!page)
        return D_O_K;
    // The library's text box, empty, gives the page's colours and rim.
    char nothing[] = "";
    DIALOG box = *d;
    box.proc = d_textbox_proc;
    box.x = box.y = 0;
    box.dp = nothing;
    gui_set_screen(page);
    d_textbox_proc(MSG_DRAW, &box, c);
    gui_set_screen(target);
    DrawTable(page, *static_cast<const ScoreTableView*>(d->dp));
    blit(page, target, 0, 0, d->x, d->y, d->w, d->h);
    destroy_bitmap(page);
    return D_O_K;
}

void ShowBestScores(const ScoreTable& table, int lit)
{
    ScoreTableView view{&table, lit, CurrentPlayer()};
    Page page;
    page.drawText = ScoreTableProc;
    page.drawData = &view;
    // Read aloud: the page's title, or that the table is empty.
    page.spoken = Shown(table.empty() ? SAY_NO_SCORES : Title(view.player));
    ShowPage(page);
}
