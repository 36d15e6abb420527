/*
 * Rebuilds the panels' textures. RebuildPanelTextures refreshes the panel colour bytes in every
 * mode, reloads the help text only for a full rebuild, and rebuilds the caption bar each time. For
 * a full or colour rebuild it also rebuilds every panel's captions. BuildPanelCaptions goes
 * through the panels in number order, calling a panel's own builder where one is set and
 * BuildCaptionRows on its table otherwise.
 */
#include "interface/panel_textures.h"

#include "interface/caption_bar.h"
#include "interface/caption_colours.h"
#include "interface/confirm_panels.h"
#include "interface/extra_panels.h"
#include "interface/language.h"
#include "interface/list_panels.h"
#include "interface/online_panels.h"
#include "interface/option_panels.h"
#include "interface/panel_elements.h"

namespace {

// Every panel's captions in panel order: from the panels' table, the one
// prompt builder (with a placeholder label) or the panel's own builder.
void BuildPanelCaptions()
{
    // Indexed by panel number, so entries must stay in the order of the panels' tables. A null
    // entry means the panel's captions come from its caption table. The save and load prompts pass
    // a placeholder label.
    void (*const builders[PANEL_USED_COUNT])() = {
        nullptr,
        nullptr,
        BuildGameOptionsTextures,
        BuildGraphicsOptionsTextures,
        BuildExtraOptionsTextures,
        BuildColourEditorTextures,
        BuildSaveSlotsTextures,
        [] { BuildPromptTextures(PANEL_SAVE_CONFIRM, "---Пусто---"); },
        BuildLoadListTextures,
        [] { BuildPromptTextures(PANEL_LOAD_CONFIRM, "Пусто"); },
        [] { BuildPromptTextures(PANEL_NEW_GAME_CONFIRM); },
        [] { BuildPromptTextures(PANEL_EXIT_CONFIRM); },
        [] { BuildPromptTextures(PANEL_RESET_CONFIRM); },
        BuildLanguageListTextures,
        nullptr,
        nullptr,
        nullptr,
        BuildOnlineStatusTextures,
        BuildNewsBannerTextures,
        BuildSetupChoiceTextures,
        BuildOnlineBannerTextures,
    };
    for (int panel = 0; panel < PANEL_USED_COUNT; ++panel) {
        if (builders[panel])
            builders[panel]();
        else
            BuildCaptionRows(panel);
    }
}

}  // namespace

void RebuildPanelTextures(int mode)
{
    // Runs in every mode, before any caption below is built.
    UpdatePanelColourBytes();
    if (mode == REBUILD_ALL) LoadHelpText();
    BuildCaptionBarTextures();
    // Any other mode rebuilds only the colour bytes and the caption bar, leaving the panel
    // captions as they are.
    if (mode == REBUILD_ALL || mode == REBUILD_COLOUR) BuildPanelCaptions();
}
