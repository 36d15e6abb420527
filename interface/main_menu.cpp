/*
 * Lays out the in-game menu, panel 0, as the shared caption column.
 */
#include "interface/main_menu.h"

#include "interface/panel_elements.h"

void LayoutMainMenu()
{
    LayoutCaptionColumn(PANEL_MAIN_MENU);
}
