// Groups of three or more of a kind, and the items they leave hanging.
#include "base/globals.h"
#include "base/poll.h"
#include "game/classes.h"
#include "ui/frame.h"

namespace {

const int CLUSTER = 1;      // the place's item is in the fixed item's group
const int UNSUPPORTED = 2;  // nothing outside the group holds it to the top

}  // namespace

// Flood-fills from the item just fixed; a group under three changes no item and scores 0.
// Otherwise every place is marked unsupported, the marks are cleared from all items reachable from
// the top row without entering the group, and the group plus whatever is left marked is removed.
int Game::CheckConstel()
{
    ResetFlags(CLUSTER);
    clusterCount = 0;
    // Needs lastPlace to hold an item, as FixBall leaves it.
    SetRecursivelyAll(lastPlace, lastPlace->ball->kind);
    if (clusterCount < 3)
        return 0;
    PlayEffect(DAT_SAMPLE_REMOVE);
    clusterCount = 0;
    SetFlags(UNSUPPORTED);
    for (int i = 0; i < 8; i++)
        ResetRecursivelyDown(&places[i]);
    PopAway();
    // Scores n(n-1) for the n items removed, group and fallen alike: three removed give 6, five
    // give 20.
    return (clusterCount - 1) * clusterCount;
}

void Game::ResetFlags(int mask)
{
    for (int i = 0; i < PLACE_COUNT; i++)
        places[i].flags &= ~mask;
}

void Game::SetFlags(int mask)
{
    for (int i = 0; i < PLACE_COUNT; i++)
        places[i].flags |= mask;
}

void Game::SetRecursivelyAll(Place* place, int kind)
{
    if (!place || !place->ball || place->ball->kind != kind || (place->flags & CLUSTER))
        return;
    clusterCount++;
    place->flags |= CLUSTER;
    SetRecursivelyAll(place->upLeft, kind);
    SetRecursivelyAll(place->upRight, kind);
    SetRecursivelyAll(place->left, kind);
    SetRecursivelyAll(place->right, kind);
    SetRecursivelyAll(place->downLeft, kind);
    SetRecursivelyAll(place->downRight, kind);
}

void Game::ResetRecursivelyDown(Place* place)
{
    // Stops at group items, so support reaching only through the group does not count, and at
    // places already cleared, which ends the walk.
    if (!place || !place->ball || !(place->flags & UNSUPPORTED) || (place->flags & CLUSTER))
        return;
    place->flags &= ~UNSUPPORTED;
    ResetRecursivelyDown(place->downLeft);
    ResetRecursivelyDown(place->downRight);
    ResetRecursivelyDown(place->left);
    ResetRecursivelyDown(place->right);
    ResetRecursivelyDown(place->upLeft);
    ResetRecursivelyDown(place->upRight);
}

void Game::PopAway()
{
    clusterCount = 0;
    for (int i = 0; i < PLACE_COUNT; i++) {
        Place& p = places[i];
        if (p.ball && (p.flags & (CLUSTER | UNSUPPORTED))) {
            clusterCount++;
            delete p.ball;
            p.ball = nullptr;
            // Flag 1 now marks the places just emptied, for the pop frames below.
            p.flags = 1;
        } else {
            p.flags = 0;
        }
    }

    Compose(nullptr, true);
    // Three pop pictures, 200 ms each, over the field as it is after the removal.
    for (int f = 0; f < 3; f++) {
        blit(buffer, screen, 0, 0, fieldX, fieldY, 240, 400);
        BITMAP* pop = DATA2_BITMAP(DAT2_POP_FIRST + f);
        for (int i = 0; i < PLACE_COUNT; i++)
            if (places[i].flags)
                draw_sprite(screen, pop, fieldX + places[i].x - 20, fieldY + places[i].y - 20);
        Pause(200);
        Frame(screen, fieldX, fieldY, fieldX + 239, fieldY + 399, makecol(40, 240, 20));
    }
}
