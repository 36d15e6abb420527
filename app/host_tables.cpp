/*
 * Fills the callback slots of g_rulesHost and g_sceneHost with the application's functions. The
 * rules and scene layers reach setup, animation, drawing, sound and the end of a game only through
 * these slots. InstallHostTables also installs the picture reader.
 */
#include "app/host_tables.h"

#include "app/game_state.h"
#include "app/picture_reader.h"
#include "app/setup_end.h"
#include "app/turn_presentation.h"
#include "interface/fly_in.h"
#include "interface/game_over_panel.h"
#include "interface/interface_state.h"
#include "interface/overlay.h"
#include "interface/panel_textures.h"
#include "app/board_clicks.h"
#include "platform/sound.h"
#include "rules/live_options.h"
#include "rules/rules_host.h"
#include "scene/frame_state.h"
#include "scene/renderer.h"
#include "scene/scene_host.h"

namespace {

// The end of a game: menu mode, the game-over panel flown in (when the
// animations are on) and laid out.
void ShowGameOverPanel()
{
    // Menu mode makes the board refuse clicks and stops board picking on mouse moves while the
    // panel is up.
    g_panelVisible[PANEL_FLAG_MENU_MODE] = 1;
    g_panelVisible[PANEL_FLAG_GAME_OVER] = 1;
    if (g_animationsOn == 1) AnimateGameOverPanel();
    LayoutGameOverPanel();
}

}  // namespace

void InstallHostTables()
{
    g_rulesHost.finishSetup = FinishSetup;
    g_rulesHost.animatePlacement = AnimatePlacement;
    g_rulesHost.showMoveResult = ShowMoveResult;
    g_rulesHost.renderFrame = RenderFrame;
    // Sounds go straight to the Win32 PlaySoundA.
    g_rulesHost.playSound = PlaySoundA;
    g_rulesHost.showGameOverPanel = ShowGameOverPanel;
    g_rulesHost.endGame = ShowGameOver;

    g_sceneHost.drawOverlay = DrawOverlay;
    g_sceneHost.rebuildPanelTextures = RebuildPanelTextures;

    InstallPictureReader();
}
