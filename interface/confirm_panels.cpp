#include "interface/confirm_panels.h"

#include "interface/layout_rules.h"
#include "interface/panel_captions.h"
#include "interface/widgets.h"

namespace {

constexpr int PROMPT_SPACING = 3;
constexpr int BUTTON_HALF_ROW = 142;  // the buttons' outer edges stand this far from the centre
constexpr int FIRST_LABEL_GAP = 20, PASSED_LABEL_GAP = 15, BUTTON_GAP = 20;

// A prompt: its fixed label lines (language texts 1 .. lines), whether the
// free-text label follows them, and its "?" (scale, and how much lower than
// the last label's top it sits). Items: 0 the title, the labels, the "?",
// yes, no.
struct Prompt {
    int panel;
    int lines;
    bool passedLabel;
    double iconScale, iconDrop;
};
const Prompt PROMPTS[] = {
    {PANEL_SAVE_CONFIRM, 1, true, 0.61, 0.0},
    {PANEL_LOAD_CONFIRM, 2, true, 0.61, 0.0},
    {PANEL_NEW_GAME_CONFIRM, 2, false, 0.51, 4.0},
    {PANEL_EXIT_CONFIRM, 1, false, 0.51, 4.0},
    {PANEL_RESET_CONFIRM, 2, false, 0.51, 4.0},
};

const Prompt* PromptOf(int panel)
{
    for (const Prompt& p : PROMPTS)
        if (p.panel == panel) return &p;
    return nullptr;
}

int LabelCount(const Prompt& p)
{
    return p.lines + (p.passedLabel ? 1 : 0);
}

int Item(const Prompt& p, int item)
{
    return WidgetIndex(p.panel, item);
}

}  // namespace

void BuildPromptTextures(int panel, const CString& label)
{
    const Prompt* prompt = PromptOf(panel);
    if (!prompt) return;
    const Prompt& p = *prompt;
    const int labels = LabelCount(p);
    const int title = Item(p, 0), icon = Item(p, labels + 1), yes = icon + 1, no = icon + 2;
    for (int k = 1; k <= labels; ++k) g_widgetGap[Item(p, k)] = k == 1 ? FIRST_LABEL_GAP : 0;
    if (p.passedLabel) g_widgetGap[Item(p, labels)] = PASSED_LABEL_GAP;
    g_widgetGap[icon] = 0;
    g_widgetGap[yes] = BUTTON_GAP;

    PanelHeightSum height(panel);
    BuildWidgetCaption(title, PanelText(panel, 0), 0.72, PROMPT_SPACING, PanelLook(1), nullptr);
    for (int k = 1; k <= labels; ++k) {
        height.Add(Item(p, k - 1), Item(p, k));
        if (k <= p.lines)
            BuildWidgetCaption(Item(p, k), PanelText(panel, k), 0.7, PROMPT_SPACING, PanelLook(2), nullptr);
        else  // the slot's own label, in the hovered colour
            BuildWidgetCaption(Item(p, k), label, 0.7, PROMPT_SPACING, HotLook(3), nullptr);
    }
    height.Add(Item(p, labels), yes);
    BuildWidgetCaption(icon, "?", p.iconScale, PROMPT_SPACING, PanelLook(2), nullptr);
    const CaptionLook hot = HotLook(4);
    BuildWidgetCaption(yes, PanelText(panel, p.lines + 1), 0.9, PROMPT_SPACING, PanelLook(2), &hot);
    height.Add(yes, -1);
    BuildWidgetCaption(no, PanelText(panel, p.lines + 2), 0.9, PROMPT_SPACING, PanelLook(2), &hot);
}

// The title, the label lines each on its own row, the "?" beside the last
// label, and the two buttons at the row's outer edges under the last label.
void LayoutPromptPanel(int panel)
{
    const Prompt* prompt = PromptOf(panel);
    if (!prompt) return;
    const Prompt& p = *prompt;
    const LayoutFrame f = CurrentLayoutFrame();
    const int title = Item(p, 0), firstLabel = Item(p, 1), lastLabel = Item(p, LabelCount(p));
    const int icon = lastLabel + 1, yes = lastLabel + 2, no = lastLabel + 3;
    PlaceWidget(title, CentredLeft(title, f), FirstTop(panel, f), f);
    for (int w = firstLabel; w < lastLabel; ++w) PlaceWidget(w, CentredLeft(w, f), StackedTop(w, w - 1), f);

    const int labelWidth = g_widgetWidth[lastLabel], iconWidth = g_widgetWidth[icon];
    const double labelTop = StackedTop(lastLabel, lastLabel - 1);
    PlaceWidget(lastLabel, f.centreX - (labelWidth + iconWidth + iconWidth / 2) / 2, labelTop, f);
    PlaceWidget(icon, g_widgetRight[lastLabel] + iconWidth / 2, labelTop - p.iconDrop, f);

    const double buttonTop = StackedTop(yes, lastLabel);
    PlaceWidget(yes, f.centreX - BUTTON_HALF_ROW, buttonTop, f);
    PlaceWidget(no, f.centreX + BUTTON_HALF_ROW - g_widgetWidth[no], buttonTop, f);
}
