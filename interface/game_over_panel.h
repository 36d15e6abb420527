// The about and game-over panels: their captions are in the panels' table
// (interface/panel_elements.h); the game-over panel has its own layout.
#pragma once

// Appended to the about panel's credit text: three blanks, the surname, three
// blanks, the first name.
extern const char* const ABOUT_CREDIT_NAMES;

// Places the game-over panel's widgets and hit rectangles for the client
// size; run at every game's end, just before the panel shows.
void LayoutGameOverPanel();
