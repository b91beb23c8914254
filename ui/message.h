// The game's one-line message box, closed with the space key, the light
// box it is drawn in (the switch settings' notices have it too), and the
// window's close-button hook that asks to leave a level.
#ifndef ORBITPUB_UI_MESSAGE_H
#define ORBITPUB_UI_MESSAGE_H

#include <allegro.h>

#include <string>
#include <vector>

// Half the width of a light box of these lines: the widest line of the game
// font and 20 pixels on each side, at least 140 in all.
int LightBoxHalf(const std::vector<std::string>& lines);

// Draws a light box of the lines on target, centred across at centre, from
// top to bottom, in the game's frame (5 pixels around it): each line
// centred in it, the first line's top at firstLine and each next pitch
// below.
void DrawLightBox(BITMAP* target, int centre, int top, int bottom,
                  const std::vector<std::string>& lines, int firstLine, int pitch);

// Shows text in a light box in the middle of the screen (and a second line
// under it, when given), waits for the space key to be up and then down, and
// puts back what the box covered. Returns while the key is still held.
void Message(const char* text, const char* second = nullptr);

// The close-button callback: only raises gv.escaping.
void SetEscaping();

#endif
