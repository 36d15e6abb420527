// The five confirmation prompts (panels 7 and 9 to 12), built and placed
// from one description each: a title, label lines, a "?" beside the last
// line, and yes and no under it. What yes and no do is in the panels'
// element table.
#pragma once

#include "interface/widgets.h"  // the panel numbers
#include "platform/strings.h"

// Builds a prompt's caption textures. label: the free-text line of the save
// and load prompts (the slot's label); the other prompts have none.
void BuildPromptTextures(int panel, const CString& label = CString());
void LayoutPromptPanel(int panel);
