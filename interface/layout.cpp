/*
 * Places every panel for the current client size. LayoutAll reads the client size once, then lays
 * out, in this order, the help text window and its hit rectangles, the caption bar, panels 0 to
 * 20, and the menu backdrop. A panel uses its own layout function when PANEL_LAYOUTS gives one.
 * Otherwise it uses the shared caption column when its table entry has captions, and the prompt
 * layout when it has none. The backdrop edges and the two help rectangles are kept in globals for
 * the drawers and the hit tests.
 */
#include "interface/layout.h"

#include "interface/caption_bar.h"
#include "interface/confirm_panels.h"
#include "interface/extra_panels.h"
#include "interface/game_over_panel.h"
#include "interface/list_panels.h"
#include "interface/online_panels.h"
#include "interface/option_panels.h"
#include "interface/panel_elements.h"
#include "interface/text_window.h"
#include "interface/widgets.h"
#include "scene/camera.h"
#include "scene/textures.h"

double g_menuBackdropLeft = 0, g_menuBackdropRight = 0, g_menuBackdropTop = 0, g_menuBackdropBottom = 0;
RECT g_textTrackRect = {};
RECT g_textCloseRect = {};

namespace {

// The panel layouts in panel order 0 to 20; null for the prompts, which
// share one, and for the centred columns of the panels' table.
void (*const PANEL_LAYOUTS[PANEL_USED_COUNT])() = {
    nullptr,                 nullptr,                 LayoutGameOptionsPanel, LayoutGraphicsOptionsPanel,
    LayoutExtraOptionsPanel, LayoutColourEditorPanel, LayoutSaveSlotsPanel,   nullptr,
    LayoutLoadListPanel,     nullptr,                 nullptr,                nullptr,
    nullptr,                 LayoutLanguageListPanel, nullptr,                LayoutGameOverPanel,
    nullptr,                 LayoutOnlineStatusPanel, LayoutNewsBannerPanel,  LayoutSetupChoicePanel,
    LayoutOnlineBannerPanel,
};

void LayoutHelpWindowRects(int clientHeight)
{
    const HelpScrollBar& bar = g_helpScrollBar;
    // Both rectangles are made from the scroll bar and close-button edges in their stored form,
    // with the client height passed along. The bar's edges are the ones LayoutTextWindow has just
    // set, so this must run after that call.
    g_textTrackRect = HitRectFromEdges(bar.trackLeft, bar.trackTop, bar.trackRight, bar.trackBottom, clientHeight);
    g_textCloseRect = HitRectFromEdges(g_textCloseButton[0], g_textCloseButton[1], g_textCloseButton[2],
                                       g_textCloseButton[3], clientHeight);
}

}  // namespace

void LayoutMenuBackdrop(int clientWidth, int clientHeight)
{
    // Centres the backdrop in the client with y growing upwards, so top lies above bottom. For
    // example, a 1000 x 800 client and a 400 x 300 backdrop give left 300, right 700, top 550 and
    // bottom 250.
    g_menuBackdropLeft = clientWidth / 2 - g_menuBackdropWidth / 2;
    g_menuBackdropRight = g_menuBackdropLeft + g_menuBackdropWidth;
    g_menuBackdropTop = clientHeight / 2 + g_menuBackdropHeight / 2;
    g_menuBackdropBottom = g_menuBackdropTop - g_menuBackdropHeight;
}

void LayoutAll()
{
    int clientWidth = 0, clientHeight = 0;
    ClientSize(&clientWidth, &clientHeight);
    LayoutTextWindow(clientWidth, clientHeight);
    LayoutHelpWindowRects(clientHeight);
    LayoutCaptionBar(clientWidth, clientHeight);
    // Panels are laid out in index order. The online status and banner layouts read the menu
    // button's edges, so the caption bar is placed before this loop.
    for (int panel = 0; panel < PANEL_USED_COUNT; ++panel) {
        if (PANEL_LAYOUTS[panel])
            PANEL_LAYOUTS[panel]();
        else if (PanelTableOf(panel).captions)
            LayoutCaptionColumn(panel);
        else
            LayoutPromptPanel(panel);
    }
    // The backdrop depends only on the client size, so its place after the panels changes nothing.
    LayoutMenuBackdrop(clientWidth, clientHeight);
}
