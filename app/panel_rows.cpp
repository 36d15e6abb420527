/*
 * Moving from one panel to another by swapping their visibility flags.
 */
#include "app/panel_rows.h"

#include "scene/frame_state.h"

void BackTo(int from, int to)
{
    g_panelVisible[from] = 0;
    g_panelVisible[to] = 1;
}
