#include "app/hover_tracking.h"

#include "app/flow_hooks.h"
#include "app/game_state.h"
#include "interface/caption_bar.h"
#include "interface/interface_state.h"
#include "interface/layout.h"
#include "interface/options.h"
#include "interface/panel_elements.h"
#include "interface/text_window.h"
#include "interface/widgets.h"
#include "online/online_state.h"
#include "rules/board.h"
#include "scene/frame_state.h"
#include "scene/picking.h"
#include "scene/textures.h"

int g_prevHoverId = 0;
int g_prevHoverTray = -1;

namespace {

// The point of the current mouse move, for the tests below.
CPoint g_point;

bool Open(int flag)
{
    return g_panelVisible[flag] == 1;
}

// Knob offset of a slider under the pointer: whole pixels from the edge.
int OffsetFrom(int widget)
{
    return static_cast<int>(g_point.x - g_widgetLeft[widget]);
}

bool DragInside(int widget)
{
    return g_mouseHeld == 1 && WidgetHit(widget, g_point);
}

// --- the drags; each redraws and ends the mouse move ---

bool DragPieceScale()
{
    if (!DragInside(WIDGET_PIECE_SCALE_SLIDER)) return false;
    g_pieceScaleSliderPos[0] = OffsetFrom(WIDGET_PIECE_SCALE_SLIDER);
    g_pieceScale = PieceScaleFromSlider(g_pieceScaleSliderPos[0]);
    ScalePieceModels();
    g_flowHooks.renderFrame();
    return true;
}

bool DragReflection()
{
    if (!DragInside(WIDGET_REFLECTION_SLIDER)) return false;
    g_reflectionSliderPos[0] = OffsetFrom(WIDGET_REFLECTION_SLIDER);
    g_reflectionAlpha = ReflectionFromSlider(g_reflectionSliderPos[0]);
    g_flowHooks.renderFrame();
    return true;
}

bool DragBrightness()
{
    if (!DragInside(WIDGET_BRIGHTNESS_SLIDER)) return false;
    // Measured from the reflection slider's edge, which both sliders share.
    g_brightnessSliderPos[0] = OffsetFrom(WIDGET_REFLECTION_SLIDER);
    g_pieceBrightness = BrightnessFromSlider(g_brightnessSliderPos[0]);
    g_flowHooks.buildPieceTextures(0);
    g_flowHooks.renderFrame();
    return true;
}

// The edited colour becomes the live colour of its slot at once.
void ApplyEditedColour()
{
    const int slot = g_colourEditSlot;
    if (slot < COLOUR_BOARD || slot > COLOUR_PANEL) return;
    g_tintR[slot] = g_colourEditValue[0] / 255.0;
    g_tintG[slot] = g_colourEditValue[1] / 255.0;
    g_tintB[slot] = g_colourEditValue[2] / 255.0;
    if (slot == COLOUR_PLAYER_PIECES || slot == COLOUR_OPPONENT_PIECES) ApplySideTint(slot);
    if (slot == COLOUR_PANEL) {
        g_panelColour[0] = g_tintR[slot];
        g_panelColour[1] = g_tintG[slot];
        g_panelColour[2] = g_tintB[slot];
        g_flowHooks.rebuildPanelTextures(0);
    }
}

bool DragColourRamp()
{
    for (int channel = 0; channel < 3; ++channel) {
        const int ramp = WIDGET_COLOUR_RAMP_FIRST + channel;
        if (g_dragKnob[channel] != 1 || !DragInside(ramp)) continue;
        g_colourEditValue[channel] = OffsetFrom(ramp);
        ApplyEditedColour();
        g_flowHooks.renderFrame();
        return true;
    }
    return false;
}

bool DragHelpThumb(int clientHeight)
{
    if (g_mouseHeld != 1 || g_dragScrollThumb != 1) return false;
    // A page that fits the window has nothing to scroll.
    if (g_helpScrollBar.range > 0.0) {
        g_helpScroll = HelpScrollFromMouseY(g_point.y, clientHeight, g_helpScrollBar.range);
        PlaceHelpThumb(g_helpScrollBar, g_helpScroll);
        g_flowHooks.renderFrame();
    }
    return true;
}

// --- the hover tests, in their order; a later hit wins ---

void TestCaptionBar()
{
    if (Open(PANEL_FLAG_TEXT_WINDOW)) return;
    for (int k = 0; k < 4; ++k)
        if (PtInRect(&g_captionButtonRect[k], g_point)) g_hoverId = HOVER_CAPTION_CLOSE + k;
    if (PtInRect(&g_menuButtonRect, g_point)) g_hoverId = HOVER_MENU_BUTTON;
}

// A panel's drags; true when one took the move.
bool Drag(int panel)
{
    switch (panel) {
    case PANEL_GAME_OPTIONS: return DragPieceScale();
    case PANEL_GRAPHICS_OPTIONS: return DragReflection() || DragBrightness();
    case PANEL_COLOUR_EDITOR: return DragColourRamp();
    default: return false;
    }
}

// Menu mode: the text window, then the panels shown, in panel order (the
// flagged ones in the order of their flags, then those shown by state); a
// later hit wins. True when a drag took the move.
bool TestPanels(int clientHeight)
{
    if (Open(PANEL_FLAG_MENU_MODE) && Open(PANEL_FLAG_TEXT_WINDOW)) {
        if (DragHelpThumb(clientHeight)) return true;
        if (PtInRect(&g_textCloseRect, g_point)) g_hoverId = HOVER_TEXT_CLOSE;
    }
    for (int panel = 0; panel < PANEL_USED_COUNT; ++panel) {
        if (!PanelShown(panel)) continue;
        if (Drag(panel)) return true;
        g_hoverId = HoverIdAt(panel, g_point, g_hoverId);
    }
    // The online banner stands still while hovered.
    if (g_hoverId == HOVER_ONLINE_BANNER) g_blinkStep = 0;
    return false;
}

// With the board active, the square or tray slot under the pointer.
void PickBoard(int clientHeight)
{
    g_pickPoint[0] = g_point.x;
    g_pickPoint[1] = clientHeight - g_point.y;
    g_prevHoverSquare[0] = g_hoverRow[0];
    g_prevHoverSquare[1] = g_hoverRow[1];
    g_prevHoverTray = g_hoverTraySlot;
    if (g_setupMode == 1) g_flowHooks.pickUnderMouse();
    if (g_hoverRow[0] != g_prevHoverSquare[0] || g_hoverRow[1] != g_prevHoverSquare[1] ||
        g_hoverTraySlot != g_prevHoverTray)
        g_flowHooks.renderFrame();
}

}  // namespace

bool TrackMouseMove(CPoint point, int clientHeight)
{
    if (g_sceneReady == 0 || g_fadeInProgress == 1) return false;
    g_point = point;
    g_prevHoverId = g_hoverId;
    g_hoverId = HOVER_NONE;

    TestCaptionBar();
    if (TestPanels(clientHeight)) return false;

    if (g_hoverId != g_prevHoverId) g_flowHooks.renderFrame();
    // While the menu is open the board is not picked: the hovered square keeps its value.
    if (!Open(PANEL_FLAG_MENU_MODE)) PickBoard(clientHeight);
    return true;
}
