/*
 * Holds the shared widget tables and the small rules that map a panel to its visibility flag and
 * language text group. It also decides when the four state-driven panels appear and turns widget
 * edges into window hit rectangles. A hit rectangle stays as it was when SetWidgetHitRect last ran
 * for that widget, so it has to be set again after the edges change. The client height converts
 * between the overlay's y-up coordinates and the window's y-down ones.
 */
#include "interface/widgets.h"

#include "interface/interface_state.h"
#include "online/online_state.h"
#include "rules/board.h"
#include "scene/frame_state.h"

double g_widgetLeft[WIDGET_COUNT] = {};
double g_widgetRight[WIDGET_COUNT] = {};
double g_widgetTop[WIDGET_COUNT] = {};
double g_widgetBottom[WIDGET_COUNT] = {};
int g_widgetWidth[WIDGET_COUNT] = {};
int g_widgetHeight[WIDGET_COUNT] = {};
int g_widgetGap[WIDGET_COUNT] = {};
RECT g_widgetHitRect[WIDGET_COUNT] = {};
GLuint g_widgetTexture[WIDGET_COUNT] = {};
GLuint g_widgetHotTexture[WIDGET_COUNT] = {};
int g_panelHeight[PANEL_COUNT] = {};
int g_panelHeightsFixed = 0;

void ResetWidgetTables()
{
    for (int w = 0; w < WIDGET_COUNT; ++w) {
        g_widgetLeft[w] = g_widgetRight[w] = g_widgetTop[w] = g_widgetBottom[w] = 0.0;
        g_widgetWidth[w] = g_widgetHeight[w] = g_widgetGap[w] = 0;
        g_widgetHitRect[w] = RECT{0, 0, 0, 0};
        g_widgetTexture[w] = g_widgetHotTexture[w] = 0;
    }
    for (int& height : g_panelHeight) height = 0;
    g_panelHeightsFixed = 0;
}

int PanelFlagOfPanel(int panel)
{
    // Panels 0..14 map to the flag panel + 1, so the save slots panel 6 uses flag 7; the game-over
    // and online game panels have flags of their own.
    if (panel >= PANEL_MAIN_MENU && panel <= PANEL_ABOUT) return panel + 1;
    if (panel == PANEL_GAME_OVER) return PANEL_FLAG_GAME_OVER;
    if (panel == PANEL_ONLINE_GAME) return PANEL_FLAG_ONLINE_GAME;
    return -1;
}

int TextGroupOfPanel(int panel)
{
    if (panel >= PANEL_MAIN_MENU && panel <= PANEL_RESET_CONFIRM) return panel;
    // From the about panel on, numbers shift down by one because the language list (13) has no
    // group, so panel 14 gives 13 and panel 17 gives 16.
    if (panel >= PANEL_ABOUT && panel <= PANEL_ONLINE_STATUS) return panel - 1;
    // The news banner shows the fetched text, not a text of the language file.
    if (panel >= PANEL_SETUP_CHOICE && panel <= PANEL_ONLINE_BANNER) return panel - 2;
    // The language list, the news banner and numbers outside 0..20 have no group, for example 19
    // gives 17 but 18 gives -1.
    return -1;
}

namespace {

bool TextWindowClosed()
{
    return g_panelVisible[PANEL_FLAG_TEXT_WINDOW] == 0;
}

bool MenuModeOff()
{
    return g_panelVisible[PANEL_FLAG_MENU_MODE] == 0;
}

}  // namespace

bool OnlineStatusShown()
{
    return g_onlineGame == 1 && TextWindowClosed();
}

bool NewsBannerShown()
{
    // Shown whenever menu mode is off, whatever else the state is.
    return MenuModeOff();
}

bool SetupChoiceShown()
{
    return MenuModeOff() && g_setupMode == 0 && g_setupPhase == 1;
}

bool OnlineBannerShown()
{
    return g_onlineBannerOn == 1 && TextWindowClosed() && g_onlineGame == 0;
}

RECT HitRectFromEdges(double left, double top, double right, double bottom, int clientHeight)
{
    RECT r;
    r.left = static_cast<int>(left);
    // Overlay y runs up from the bottom and window y down from the top, so each y becomes
    // clientHeight minus y: with a height of 600, a top of 500 becomes 100.
    r.top = static_cast<int>(clientHeight - top);
    r.right = static_cast<int>(right);
    r.bottom = static_cast<int>(clientHeight - bottom);
    return r;
}

void SetWidgetHitRect(int index, int clientHeight)
{
    // An index outside the table is ignored.
    if (index < 0 || index >= WIDGET_COUNT) return;
    g_widgetHitRect[index] = HitRectFromEdges(g_widgetLeft[index], g_widgetTop[index], g_widgetRight[index],
                                              g_widgetBottom[index], clientHeight);
}

bool WidgetHit(int index, POINT point)
{
    return index >= 0 && index < WIDGET_COUNT && PtInRect(&g_widgetHitRect[index], point);
}
