// The graphics settings and the sound settings, two one-key menus reached
// from the main menu.
#ifndef ORBITPUB_UI_SETTINGS_H
#define ORBITPUB_UI_SETTINGS_H

// The graphics settings: the four modes with their fallbacks, help, cancel.
// Returns false when every attempt of the chosen mode's chain failed: no
// screen is left then, the player has seen bailout's message, and the program
// must end.
bool Settings();

// The sound settings: music and effects full, medium or off.
void SoundSettings();

#endif
