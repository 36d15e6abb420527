/*
 * Builds the textures for three option panels and then places their widgets: the extra options
 * with their check boxes, the colour editor with a preview frame and red, green and blue ramps
 * carrying knobs, and the six save slots. Each Build function sets the widget gaps, sizes every
 * widget and passes widgets in pairs to a PanelHeightSum. The matching Layout function then stacks
 * the widgets with StackedTop, so a panel's Build must run before its Layout. The textures made
 * here are kept in the globals below.
 */
#include "interface/extra_panels.h"

#include "interface/frame_textures.h"
#include "interface/interface_state.h"
#include "interface/layout_rules.h"
#include "interface/option_panels.h"
#include "interface/panel_captions.h"
#include "interface/panel_widgets.h"
#include "interface/save_slots.h"
#include "interface/widgets.h"

// The colour editor's preview frame, made again on each build by MakeFrameTexture.
GLuint g_colourPreviewFrameTexture = 0;
// One ramp texture per channel: index 0 red, 1 green, 2 blue.
GLuint g_colourRampTexture[3] = {0, 0, 0};
// Normal and hovered caption textures of the save slots, indexed by slot number 1 to SAVE_SLOTS.
// BuildSaveSlotsTextures never writes index 0.
GLuint g_saveSlotTexture[7] = {};
GLuint g_saveSlotHotTexture[7] = {};

namespace {

constexpr int RAMP_COUNT = 3;  // red, green, blue
constexpr int PREVIEW_FRAME_HEIGHT = 100;
constexpr int SAVE_SLOTS = 6;
constexpr double SLOT_SCALE = 0.7;

}  // namespace

void BuildExtraOptionsTextures()
{
    constexpr int P = PANEL_EXTRA_OPTIONS;
    SetWidgetGaps({{EX_TITLE, 10}, {EX_HIDDEN, 20}, {EX_HIDDEN_BOX, 0}, {EX_FIRST, 5}, {EX_FIRST_BOX, 0},
                   {EX_SECOND, 5}, {EX_SECOND_BOX, 0}, {EX_OK, 30}, {EX_CANCEL, 0}});
    PanelHeightSum height(P);
    BuildOptionCaption(P, EX_TITLE, 0, OPTION_TITLE_SCALE, 1);
    height.Add(EX_TITLE, EX_HIDDEN);
    BuildOptionCaption(P, EX_HIDDEN, 1, OPTION_LABEL_SCALE, 2);
    height.Add(EX_HIDDEN, EX_FIRST);
    // A check box takes its size from the shared check-box model, not from a caption.
    SetWidgetSizeAs(EX_HIDDEN_BOX, CHECK_BOX_MODEL);
    BuildOptionCaption(P, EX_FIRST, 2, OPTION_LABEL_SCALE, 2);
    height.Add(EX_FIRST, EX_SECOND);
    SetWidgetSizeAs(EX_FIRST_BOX, CHECK_BOX_MODEL);
    BuildOptionCaption(P, EX_SECOND, 3, OPTION_LABEL_SCALE, 2);
    height.Add(EX_SECOND, EX_OK);
    SetWidgetSizeAs(EX_SECOND_BOX, CHECK_BOX_MODEL);
    BuildOptionButton(P, EX_OK, 4);
    BuildOptionButton(P, EX_CANCEL, 5);
}

void LayoutExtraOptionsPanel()
{
    // Labels start at the half-column's start and boxes end at its end.
    constexpr int D = HALF_COLUMN_WIDE;
    const LayoutFrame f = CurrentLayoutFrame();
    PlaceWidget(EX_TITLE, CentredLeft(EX_TITLE, f), FirstTop(PANEL_EXTRA_OPTIONS, f), f);
    PlaceWidget(EX_HIDDEN, ColumnStartLeft(f, D), StackedTop(EX_HIDDEN, EX_TITLE), f);
    PlaceWidget(EX_HIDDEN_BOX, ColumnEndLeft(EX_HIDDEN_BOX, f, D), BesideTop(EX_HIDDEN), f);
    // Every later row copies these two left edges, so labels and boxes stay in two aligned
    // columns.
    const double labelLeft = g_widgetLeft[EX_HIDDEN], boxLeft = g_widgetLeft[EX_HIDDEN_BOX];
    // EX_FIRST takes EX_HIDDEN's top, on the same row.
    PlaceWidget(EX_FIRST, labelLeft, g_widgetTop[EX_HIDDEN], f);
    PlaceWidget(EX_FIRST_BOX, boxLeft, BesideTop(EX_FIRST), f);
    PlaceWidget(EX_SECOND, labelLeft, StackedTop(EX_SECOND, EX_FIRST_BOX), f);
    PlaceWidget(EX_SECOND_BOX, boxLeft, BesideTop(EX_SECOND), f);
    PlaceWidget(EX_OK, labelLeft, StackedTop(EX_OK, EX_SECOND_BOX), f);
    // Cancel is right-aligned against the check-box column, on OK's row.
    PlaceWidget(EX_CANCEL, RightAlignedLeft(EX_CANCEL, EX_HIDDEN_BOX), g_widgetTop[EX_OK], f);
}

void BuildColourEditorTextures()
{
    constexpr int P = PANEL_COLOUR_EDITOR;
    SetWidgetGaps({{CE_TITLE, 10}, {CE_PREVIEW, 20}, {CE_RAMP, 10}, {CE_RAMP + 1, 10}, {CE_RAMP + 2, 10},
                   {CE_KNOB, 0}, {CE_KNOB + 1, 5}, {CE_KNOB + 2, 0}, {CE_OK, 25}, {CE_CANCEL, 0}});
    PanelHeightSum height(P);
    BuildOptionCaption(P, CE_TITLE, 0, OPTION_TITLE_SCALE, 1);
    height.Add(CE_TITLE, CE_PREVIEW);
    SetWidgetSize(CE_PREVIEW, OPTION_SLIDER_WIDTH, PREVIEW_FRAME_HEIGHT);
    MakeFrameTexture(&g_colourPreviewFrameTexture, OPTION_SLIDER_WIDTH, PREVIEW_FRAME_HEIGHT, 0, 0, 0, 0, FRAME_FIELD);
    height.Add(CE_PREVIEW, CE_RAMP);
    for (int k = 0; k < RAMP_COUNT; ++k) {
        const int ramp = CE_RAMP + k;
        SetWidgetSize(ramp, OPTION_SLIDER_WIDTH, OPTION_SLIDER_HEIGHT);
        // k picks the channel: k 0 gives (255, 0, 0), k 1 gives (0, 255, 0) and k 2 gives (0, 0,
        // 255), each at alpha 255.
        MakeFrameTexture(&g_colourRampTexture[k], OPTION_SLIDER_WIDTH, OPTION_SLIDER_HEIGHT, k == 0 ? 255 : 0,
                         k == 1 ? 255 : 0, k == 2 ? 255 : 0, 255, FRAME_RAMP);
        // The last ramp is paired with OK, the widget stacked under it.
        height.Add(ramp, k + 1 < RAMP_COUNT ? ramp + 1 : CE_OK);
    }
    // The knobs take their size from the knob model.
    for (int k = 0; k < RAMP_COUNT; ++k) SetWidgetSizeAs(CE_KNOB + k, KNOB_MODEL);
    BuildOptionButton(P, CE_OK, 1);
    height.Add(CE_OK, -1);
    BuildOptionButton(P, CE_CANCEL, 2);
}

void LayoutColourEditorPanel()
{
    const LayoutFrame f = CurrentLayoutFrame();
    PlaceWidget(CE_TITLE, CentredLeft(CE_TITLE, f), FirstTop(PANEL_COLOUR_EDITOR, f), f);
    PlaceWidget(CE_PREVIEW, CentredLeft(CE_PREVIEW, f), StackedTop(CE_PREVIEW, CE_TITLE), f);
    for (int k = 0; k < RAMP_COUNT; ++k) {
        const int ramp = CE_RAMP + k, knob = CE_KNOB + k;
        // The first ramp stacks under the widget numbered just below CE_RAMP. Each knob shares its
        // ramp's top, at the left that KnobLeft derives from that ramp.
        PlaceWidget(ramp, CentredLeft(ramp, f), StackedTop(ramp, ramp - 1), f, SLIDER_HIT_INSET);
        PlaceWidget(knob, KnobLeft(ramp), g_widgetTop[ramp], f);
    }
    // OK and Cancel span the preview's width under the last ramp: OK sits at the preview's left
    // edge and Cancel is right-aligned to it.
    PlaceWidget(CE_OK, g_widgetLeft[CE_PREVIEW], StackedTop(CE_OK, CE_RAMP + RAMP_COUNT - 1), f);
    PlaceWidget(CE_CANCEL, RightAlignedLeft(CE_CANCEL, CE_PREVIEW), g_widgetTop[CE_OK], f);
}

void BuildSaveSlotsTextures()
{
    constexpr int P = PANEL_SAVE_SLOTS;
    SetWidgetGaps({{SS_TITLE, 10}, {SS_SLOT + 1, 20}, {SS_SLOT + 2, 5}, {SS_SLOT + 3, 5}, {SS_SLOT + 4, 5},
                   {SS_SLOT + 5, 5}, {SS_SLOT + 6, 5}, {SS_BACK, 20}});
    PanelHeightSum height(P);
    BuildOptionCaption(P, SS_TITLE, 0, OPTION_TITLE_SCALE, 1);
    height.Add(SS_TITLE, SS_SLOT + 1);
    for (int k = 1; k <= SAVE_SLOTS; ++k) {
        // Each slot shows SlotCaption of its stored label and gets its own normal and hovered
        // texture.
        BuildWidgetCaptionInto(SS_SLOT + k, SlotCaption(g_saveSlotLabel[k]), SLOT_SCALE, OPTION_TEXT_SPACING,
                               &g_saveSlotTexture[k], PanelLook(2), &g_saveSlotHotTexture[k], HotLook(3));
        height.Add(SS_SLOT + k, SS_SLOT + k + 1);
    }
    BuildOptionButton(P, SS_BACK, 1);
    // The back button's gap counts a second time after it.
    height.Add(SS_BACK, SS_BACK);
}

void LayoutSaveSlotsPanel()
{
    const LayoutFrame f = CurrentLayoutFrame();
    PlaceWidget(SS_TITLE, CentredLeft(SS_TITLE, f), FirstTop(PANEL_SAVE_SLOTS, f), f);
    // Each slot, and then the back button, stacks on the widget numbered one below it, so the slot
    // numbers and SS_BACK must run consecutively.
    for (int w = SS_SLOT + 1; w <= SS_BACK; ++w) PlaceWidget(w, CentredLeft(w, f), StackedTop(w, w - 1), f);
}
