// Inside the click dispatch: the rows of the settings and the option panels.
#pragma once

#include "interface/panel_elements.h"
#include "platform/window.h"

// The colour being edited (g_colourEditValue[0..2] / 255) becomes the live
// colour of g_colourEditSlot; the pieces' tints and the panel colour follow
// (the panels rebuilt in rebuildMode, -1 not at all).
void UseEditedColour(int rebuildMode);

// The reflection and brightness knobs moved but not confirmed go back to their
// confirmed places and their options follow (the pieces' textures rebuilt
// for the brightness).
void PutBackGraphicsSliders();

// Runs the click action of a settings or option panel's element (point: the
// click, for the sliders); false for an action of another panel.
bool RunOptionAction(PanelAction action, int arg, CPoint point);
