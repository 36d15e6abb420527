/*
 * Draws each panel's widgets as textured quads on the rectangles in g_widgetLeft, g_widgetRight,
 * g_widgetBottom and g_widgetTop. A hot texture is used when g_hoverId matches the widget's hover
 * id. DrawPanel draws the first drawnItems widgets of a panel's table when that count is positive;
 * otherwise it calls the panel's own drawer, found by panel index. The option drawers read the
 * edited options, slider positions and colour editor values, so they show changes not yet applied.
 * Drawers that change the colour, blending or texturing set white, blending and texturing back
 * before returning.
 */
#include "interface/panel_drawers.h"

#include <algorithm>

#include "interface/extra_panels.h"
#include "interface/interface_state.h"
#include "interface/language.h"
#include "interface/online_panels.h"
#include "interface/option_panels.h"
#include "interface/options.h"
#include "interface/panel_elements.h"
#include "interface/panel_widgets.h"
#include "interface/save_slots.h"
#include "interface/text_window.h"
#include "interface/widgets.h"
#include "online/online_state.h"
#include "rules/board.h"
#include "scene/frame_state.h"
#include "scene/fullscreen_image.h"
#include "scene/geo_model.h"
#include "scene/textures.h"

// Puts t = 0 on the top edge, the reverse of DrawPictureQuad; which one fits depends on which way
// up the texture's rows are stored.
void DrawCaptionQuad(GLuint texture, double left, double right, double bottom, double top)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_POLYGON);
    glTexCoord2d(0, 0);
    glVertex3d(left, top, 0);
    glTexCoord2d(0, 1);
    glVertex3d(left, bottom, 0);
    glTexCoord2d(1, 1);
    glVertex3d(right, bottom, 0);
    glTexCoord2d(1, 0);
    glVertex3d(right, top, 0);
    glEnd();
}

// Puts t = 1 on the top edge.
void DrawPictureQuad(GLuint texture, double left, double right, double bottom, double top)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_POLYGON);
    glTexCoord2d(0, 1);
    glVertex3d(left, top, 0);
    glTexCoord2d(0, 0);
    glVertex3d(left, bottom, 0);
    glTexCoord2d(1, 0);
    glVertex3d(right, bottom, 0);
    glTexCoord2d(1, 1);
    glVertex3d(right, top, 0);
    glEnd();
}

namespace {

constexpr double SLIDER_RAMP_INSET = 2;
constexpr double COMPUTER_LABEL_INSET = 2;
constexpr double COMPUTER_LABEL_ALPHA = 0.8;
constexpr double COLOUR_PREVIEW_INSET = 1;
constexpr double THUMB_ALPHA = 0.5;

bool Hovered(int hoverId)
{
    // HOVER_NONE never counts as hovered, even when g_hoverId holds it.
    return hoverId != HOVER_NONE && g_hoverId == hoverId;
}

void White()
{
    glColor4d(1, 1, 1, 1);
}

void WidgetWith(int w, GLuint texture)
{
    DrawCaptionQuad(texture, g_widgetLeft[w], g_widgetRight[w], g_widgetBottom[w], g_widgetTop[w]);
}

// A widget's hot texture while its element is hovered (as the panels'
// element table says), else its normal one.
void Widget(int w)
{
    WidgetWith(w, Hovered(HoverIdOfWidget(w)) ? g_widgetHotTexture[w] : g_widgetTexture[w]);
}

// A widget with no hot look (a label, a title).
void Plain(int w)
{
    WidgetWith(w, g_widgetTexture[w]);
}

// A ticked box shows its hot look only when hotWhenTicked is set; an empty box always does when
// hovered.
void CheckBox(int box, int value, bool hotWhenTicked)
{
    const bool hot = Hovered(HoverIdOfWidget(box));
    GLuint texture;
    if (value == 1)
        texture = hot && hotWhenTicked ? g_checkBoxTickedHotTexture : g_checkBoxTickedTexture;
    else
        texture = hot ? g_checkBoxHotTexture : g_checkBoxTexture;
    WidgetWith(box, texture);
}

// A label and the check box beside it.
void CheckRow(int label, int box, int value, bool hotWhenTicked)
{
    Plain(label);
    CheckBox(box, value, hotWhenTicked);
}

// The track: the ramp inset at the slider's alpha, the frame over it; the
// knob shifted right by its offset.
void Slider(int track, int knob, const GLuint textures[2], double alpha, int offset)
{
    // The ramp's transparency comes from the caller's alpha; the frame and knob are drawn opaque.
    glColor4d(1, 1, 1, alpha);
    DrawCaptionQuad(textures[1], g_widgetLeft[track] + SLIDER_RAMP_INSET, g_widgetRight[track] - SLIDER_RAMP_INSET,
                    g_widgetBottom[track] + SLIDER_RAMP_INSET, g_widgetTop[track] - SLIDER_RAMP_INSET);
    White();
    WidgetWith(track, textures[0]);
    // The knob moves right by offset pixels from its widget rectangle; the vertical position stays
    // put.
    DrawCaptionQuad(g_sliderKnobTexture, g_widgetLeft[knob] + offset, g_widgetRight[knob] + offset,
                    g_widgetBottom[knob], g_widgetTop[knob]);
}

void Preview(int w, const GLuint textures[2])
{
    // textures[1] is the hovered look, textures[0] the normal one.
    DrawPictureQuad(textures[Hovered(HoverIdOfWidget(w)) ? 1 : 0], g_widgetLeft[w], g_widgetRight[w], g_widgetBottom[w],
                    g_widgetTop[w]);
}

GLuint ModelTextureName(size_t unified)
{
    // Gives 0, no texture, for an index past the end of g_modelTex.
    return unified < g_modelTex.size() ? g_modelTex[unified] : 0;
}

// The edited colour on the model texture it tints (a flat patch for the
// panel colour).
void ColourPreview(int w)
{
    glDisable(GL_BLEND);
    // The 0 to 255 editor values scaled to GL's 0 to 1.
    glColor3d(g_colourEditValue[0] / 255.0, g_colourEditValue[1] / 255.0, g_colourEditValue[2] / 255.0);
    const double l = g_widgetLeft[w] + COLOUR_PREVIEW_INSET, r = g_widgetRight[w] - COLOUR_PREVIEW_INSET;
    const double b = g_widgetBottom[w] + COLOUR_PREVIEW_INSET, t = g_widgetTop[w] - COLOUR_PREVIEW_INSET;
    // The defaults use the full width and the top 0.39 of the texture for the piece slots; the
    // board uses a smaller patch.
    double s0 = 0, s1 = 1, tTop = 0, tBottom = 0.39;
    GLuint texture = 0;
    if (g_colourEditSlot == COLOUR_BOARD) {
        const ModelRecord& board = g_models[0];
        // The board's own texture slot is used only when the board has vertices; otherwise it uses
        // unified index 0.
        texture = ModelTextureName(board.vertexCount > 0 ? static_cast<size_t>(board.texSlot[0]) : 0);
        s0 = 0.21, s1 = 0.51, tTop = 0.4, tBottom = 0.517;
    } else if (g_colourEditSlot == COLOUR_PLAYER_PIECES || g_colourEditSlot == COLOUR_OPPONENT_PIECES) {
        texture = ModelTextureName(2);
    }
    // The panel colour is always a flat patch, as is any slot whose texture is 0, for example when
    // g_modelTex is empty.
    const bool textured = texture != 0 && g_colourEditSlot != COLOUR_PANEL;
    if (!textured) glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_POLYGON);
    glTexCoord2d(s0, tTop);
    glVertex3d(l, t, 0);
    glTexCoord2d(s0, tBottom);
    glVertex3d(l, b, 0);
    glTexCoord2d(s1, tBottom);
    glVertex3d(r, b, 0);
    glTexCoord2d(s1, tTop);
    glVertex3d(r, t, 0);
    glEnd();
    if (!textured) glEnable(GL_TEXTURE_2D);
    // Blending goes back on for the rest of the panel and the panels after it.
    glEnable(GL_BLEND);
    White();
}

void UntexturedQuad(double left, double right, double bottom, double top)
{
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_POLYGON);
    glVertex3d(left, top, 0);
    glVertex3d(left, bottom, 0);
    glVertex3d(right, bottom, 0);
    glVertex3d(right, top, 0);
    glEnd();
    glEnable(GL_TEXTURE_2D);
}

void DrawGameOptionsPanel()
{
    White();
    Plain(GO_TITLE);
    Plain(GO_STRENGTH);
    // With false here, ticked boxes on this panel never show a hot look.
    CheckRow(GO_QUICK, GO_BOX, g_editAiQuickSearch, false);
    CheckRow(GO_LEVEL2, GO_TICKED, g_editAiLevel2, false);
    CheckRow(GO_LEVEL3, GO_LEVEL3_BOX, g_editAiLevel3, false);
    Plain(GO_FIRST);
    CheckRow(GO_PLAYER, GO_PLAYER_BOX, g_editSpareOption1, false);
    CheckRow(GO_COMPUTER, GO_COMPUTER_BOX, g_editComputerMovesFirst, false);
    Plain(GO_INTERFACE);
    CheckRow(GO_ANIMATIONS, GO_ANIMATIONS_BOX, g_editAnimationsOn, true);
    Plain(GO_SIZE_LABEL);
    // The ramp is drawn at half alpha, with the knob at the stored piece-scale offset.
    Slider(GO_SLIDER, GO_KNOB, g_whiteSliderTexture, 0.5, g_pieceScaleSliderPos[0]);
    Widget(GO_OK);
    Widget(GO_CANCEL);
}

void DrawGraphicsOptionsPanel()
{
    White();
    Plain(GR_TITLE);
    CheckRow(GR_SHADOWS, GR_SHADOWS_BOX, g_editShadowsOn, true);
    CheckRow(GR_REFLECTION, GR_REFLECTION_BOX, g_editReflectionOn, true);
    Plain(GR_OWN);
    Preview(GR_OWN_PREVIEW, g_piecePreviewTex1);
    Plain(GR_OPPONENT);
    Preview(GR_OPPONENT_PREVIEW, g_piecePreviewTex2);
    Plain(GR_BOARD);
    Preview(GR_BOARD_PREVIEW, g_boardPreviewTex);
    Plain(GR_MENU_COLOUR);
    const int w = GR_MENU_PREVIEW;
    // When hovered, the menu preview is drawn full size and opaque; otherwise it is drawn 2 pixels
    // smaller on each side at alpha 0.8.
    if (Hovered(HoverIdOfWidget(w))) {
        DrawPictureQuad(g_computerLabelTex, g_widgetLeft[w], g_widgetRight[w], g_widgetBottom[w], g_widgetTop[w]);
    } else {
        glColor4d(1, 1, 1, COMPUTER_LABEL_ALPHA);
        DrawPictureQuad(g_computerLabelTex, g_widgetLeft[w] + COMPUTER_LABEL_INSET,
                        g_widgetRight[w] - COMPUTER_LABEL_INSET, g_widgetBottom[w] + COMPUTER_LABEL_INSET,
                        g_widgetTop[w] - COMPUTER_LABEL_INSET);
        White();
    }
    // The ramp alpha is the live g_reflectionAlpha, not the edited copy.
    Slider(GR_REFLECTION_SLIDER, GR_REFLECTION_KNOB, g_whiteSliderTexture, g_reflectionAlpha,
           g_reflectionSliderPos[0]);
    Widget(GR_OK);
    Widget(GR_CANCEL);
    // The brightness, 0 to 100, divided by 255 gives the ramp alpha, so 60 gives about 0.235.
    Slider(GR_BRIGHTNESS_SLIDER, GR_BRIGHTNESS_KNOB, g_greySliderTexture, g_pieceBrightness / 255.0,
           g_brightnessSliderPos[0]);
}

void DrawExtraOptionsPanel()
{
    White();
    Plain(EX_TITLE);
    CheckRow(EX_FIRST, EX_FIRST_BOX, g_editSpareOption3, true);
    CheckRow(EX_SECOND, EX_SECOND_BOX, g_editSpareOption4, true);
    Widget(EX_OK);
    Widget(EX_CANCEL);
}

void DrawColourEditorPanel()
{
    White();
    Plain(CE_TITLE);
    ColourPreview(CE_PREVIEW);
    // The frame is drawn over the colour patch.
    WidgetWith(CE_PREVIEW, g_colourPreviewFrameTexture);
    for (int k = 0; k < 3; ++k) {
        const int ramp = CE_RAMP + k, knob = CE_KNOB + k;
        WidgetWith(ramp, g_colourRampTexture[k]);
        // The knob moves by the 0 to 255 editor value, so 255 puts it 255 pixels right, inside the
        // 257-pixel ramp.
        DrawCaptionQuad(g_sliderKnobTexture, g_widgetLeft[knob] + g_colourEditValue[k],
                        g_widgetRight[knob] + g_colourEditValue[k], g_widgetBottom[knob], g_widgetTop[knob]);
    }
    Widget(CE_OK);
    Widget(CE_CANCEL);
}

void DrawSaveSlotsPanel()
{
    White();
    Plain(SS_TITLE);
    // Slots 1 to 6 sit at SS_SLOT + 1 up, and their texture arrays are indexed 1 to 6.
    for (int k = 1; k <= 6; ++k)
        WidgetWith(SS_SLOT + k,
                   Hovered(HoverIdOfWidget(SS_SLOT + k)) ? g_saveSlotHotTexture[k] : g_saveSlotTexture[k]);
    Widget(SS_BACK);
}

// The rows the element table lists now (with the load list's back button).
void ListedElements(int panel)
{
    White();
    const PanelTable& table = PanelTableOf(panel);
    for (int i = 0; i < table.count; ++i)
        if (ElementListed(table.elements[i])) Widget(table.elements[i].widget);
}

void DrawLoadListPanel()
{
    White();
    // Item 0 is the title, drawn without a hot look.
    Plain(WidgetIndex(PANEL_LOAD_LIST, 0));
    ListedElements(PANEL_LOAD_LIST);
}

void DrawLanguageListPanel()
{
    // No White call is needed here because ListedElements sets the colour itself.
    ListedElements(PANEL_LANGUAGE_LIST);
}

}  // namespace

void DrawTextWindow()
{
    White();
    glBindTexture(GL_TEXTURE_2D, g_helpPageTexture);
    glBegin(GL_POLYGON);
    // Shows the page from g_helpScroll to g_helpScroll + g_helpVisibleFraction: a scroll of 0.25
    // with a fraction of 0.5 shows the middle half.
    glTexCoord2d(0, g_helpScroll);
    glVertex3d(g_textWindowLeft, g_textWindowTop, 0);
    glTexCoord2d(0, g_helpVisibleFraction + g_helpScroll);
    glVertex3d(g_textWindowLeft, g_textPageBottom, 0);
    glTexCoord2d(1, g_helpVisibleFraction + g_helpScroll);
    glVertex3d(g_textWindowRight, g_textPageBottom, 0);
    glTexCoord2d(1, g_helpScroll);
    glVertex3d(g_textWindowRight, g_textWindowTop, 0);
    glEnd();
    // Under a page that fits, the rest of the window in the page's colour.
    if (g_textPageBottom > g_textWindowBottom) {
        glColor4d(HELP_PAGE_GREY / 255.0, HELP_PAGE_GREY / 255.0, HELP_PAGE_GREY / 255.0, HELP_PAGE_ALPHA / 255.0);
        UntexturedQuad(g_textWindowLeft, g_textWindowRight, g_textWindowBottom, g_textPageBottom);
        White();
    }
    DrawCaptionQuad(g_textWindowFrameTexture, g_textWindowLeft, g_textWindowRight, g_textWindowBottom,
                    g_textWindowTop);
    const HelpScrollBar& bar = g_helpScrollBar;
    DrawCaptionQuad(g_textScrollTrackTexture, bar.trackLeft, bar.trackRight, bar.trackBottom, bar.trackTop);
    // g_textCloseButton holds left, top, right, bottom.
    DrawCaptionQuad(Hovered(HOVER_TEXT_CLOSE) ? g_textCloseHotTexture : g_textCloseTexture, g_textCloseButton[0],
                    g_textCloseButton[2], g_textCloseButton[3], g_textCloseButton[1]);
    glColor4d(1, 1, 1, THUMB_ALPHA);
    UntexturedQuad(bar.thumbLeft, bar.thumbRight, bar.thumbBottom, bar.thumbTop);
    White();
}

namespace {

void DrawGameOverPanel()
{
    White();
    Plain(WidgetIndex(PANEL_GAME_OVER, 0));
    // The result: item 1 when the player lost, 2 when the player won.
    if (g_losingSide == 1 || g_losingSide == 2) Plain(WidgetIndex(PANEL_GAME_OVER, g_losingSide));
    Widget(WidgetIndex(PANEL_GAME_OVER, 3));
}

void DrawOnlineStatusPanel()
{
    White();
    Plain(STATUS_LABEL);
    const int status = g_serverStatus;
    // Only status 1 or 2 draws a state line; any other value draws neither.
    if (status == 1) Plain(STATUS_UP);
    if (status == 2) Plain(STATUS_DOWN);
    Plain(STATUS_IN_GAME);
    Plain(STATUS_COUNT);
    // The waiting line shows only outside menu mode.
    if (g_panelVisible[PANEL_FLAG_MENU_MODE] == 0 && g_waitingForOpponent == 1) Plain(STATUS_WAITING);
}

void DrawOnlineBannerPanel()
{
    White();
    // Hot while any line is hovered; else blinking: the alert look on odd steps.
    const int look = Hovered(HOVER_ONLINE_BANNER) ? 2 : (g_blinkStep % 2 == 1 ? 1 : 0);
    // All three banner lines use the same look, so they blink together.
    for (int k = 0; k < 3; ++k) WidgetWith(WIDGET_ONLINE_BANNER_FIRST + k, g_onlineBannerTexture[k][look]);
}

}  // namespace

void DrawPanel(int panel)
{
    const PanelTable& table = PanelTableOf(panel);
    // A positive count means the panel is its first drawnItems widgets, each able to look hot,
    // with no drawer of its own.
    if (table.drawnItems > 0) {
        White();
        for (int item = 0; item < table.drawnItems; ++item) Widget(WidgetIndex(panel, item));
        return;
    }
    // Indexed by panel number; a null entry draws nothing for that panel.
    void (*const drawers[PANEL_USED_COUNT])() = {
        nullptr,           nullptr,           DrawGameOptionsPanel,  DrawGraphicsOptionsPanel, DrawExtraOptionsPanel,
        DrawColourEditorPanel, DrawSaveSlotsPanel, nullptr,         DrawLoadListPanel,       nullptr,
        nullptr,           nullptr,           nullptr,               DrawLanguageListPanel,    nullptr,
        DrawGameOverPanel, nullptr,           DrawOnlineStatusPanel, nullptr,                  nullptr,
        DrawOnlineBannerPanel,
    };
    // Panels outside 0 to PANEL_USED_COUNT - 1 draw nothing.
    if (panel >= 0 && panel < PANEL_USED_COUNT && drawers[panel]) drawers[panel]();
}
