// The in-game menu (panel 0); its captions and those of the settings panel
// are in the panels' table (interface/panel_elements.h).
#pragma once

// Places the main menu's widgets for the current client size.
void LayoutMainMenu();
