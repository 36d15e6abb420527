// Every panel as data, one table per panel: the captions of the panels
// built as one centred column (text, scale, spacing, looks, gap), and the
// elements that answer the mouse: the widget (and a second widget that
// answers with it: a check box's label), the hover id, the conditions, and
// what a click does. The caption builder, the hover tracking, the click
// dispatch, the drawers and the debug dump all walk these tables; a button
// is added or moved here and nowhere else.
#pragma once

#include "interface/widgets.h"
#include "platform/window.h"

// What a click on an element does; the application runs it (arg from the row).
enum class PanelAction {
    None,
    GoTo,  // the panel closes and the one with flag arg opens
    // main menu
    NewGame, OpenLoadList, OpenSaveSlots, OpenRules, CloseMenu,
    // settings
    OpenGameOptions, OpenGraphicsOptions, OpenExtraOptions, OpenLanguageList, OpenAccount, ResetOptions,
    // game options: arg is the choice within its group
    ChooseLevel, ChooseMover, ToggleAnimations, PieceScaleSlider, ConfirmGameOptions, CancelGameOptions,
    // graphics options: EditColour's arg is the colour slot
    ToggleShadows, ToggleReflection, EditColour, ReflectionSlider, BrightnessSlider, ConfirmGraphicsOptions,
    CancelGraphicsOptions,
    // extra options
    ToggleExtra3, ToggleExtra4, ConfirmExtraOptions,
    // colour editor: ColourRamp's arg is the channel
    ColourRamp, ConfirmColour, CancelColour,
    // save and load: arg is the slot or row
    SaveToSlot, SaveConfirmed, LoadRow, LoadConfirmed,
    // prompts
    NewGameYes, NewGameNo, ExitProgram, ResetNo,
    // language list: arg is the row
    UseLanguage,
    // about, game over, online game
    OpenWebSite, GameOverOk, PlayComputer, SearchOpponent,
    // panels shown by state
    OpenNews, OnlineBanner,
};

struct PanelElement {
    int widget;
    int alsoWidget;   // a second widget of the panel that answers too, or -1
    int hoverId;      // HOVER_NONE: the element answers clicks only
    PanelAction action;
    int arg;
    bool (*listed)(int arg);  // null: always there; else there (hover, click, drawing) only while true
    bool (*lights)(int arg);  // null: always; else hovering lights it only while true
};

// Where a caption's text comes from: the panel's language text textItem, a
// fixed text per language, or the language text followed by the credits.
enum class CaptionText { Group, Literal, Credit };
// The caption's colour: the panel colour, the hovered colour, or the panel's
// red and green with full blue (a web link).
enum class CaptionColour { Panel, Hot, Link };

constexpr int GAP_KEPT = -1;       // the caption leaves its gap as it is
constexpr int HEIGHT_END = -1;     // summed into the panel height, the last one
constexpr int HEIGHT_SKIPPED = -2; // not summed (shares its place with another)

struct CaptionRow {
    int item;
    CaptionText source;
    int textItem;
    const char* russian;  // the fixed texts
    const char* english;
    double scale;
    int spacing;
    int style;
    CaptionColour colour;
    int hotStyle;  // the hot caption's style in the hovered colour, 0 for none
    int gap;       // the distance to the widget stacked above, or GAP_KEPT
    int heightNext;  // summed with the gap of this item next, or HEIGHT_END, HEIGHT_SKIPPED
};

struct PanelTable {
    int panel;
    const PanelElement* elements;
    int count;
    int drawnItems;  // the plain drawer draws items 0 .. drawnItems - 1 (0: the panel draws itself)
    const CaptionRow* captions;  // null for a panel with its own builder
    int captionCount;
};

// The table of a panel 0 .. PANEL_USED_COUNT - 1.
const PanelTable& PanelTableOf(int panel);

// Whether the panel is on screen: its flag (with the menu mode) or its state.
bool PanelShown(int panel);

// Saving is possible only in play against the computer.
bool SavingPossible();

// Builds the captions of a panel with a caption table, in its order, and
// sums the panel height on the first build.
void BuildCaptionRows(int panel);
// Places a caption table's rows as one centred column: the first at the
// panel's first top, each later one under the one before with its gap.
void LayoutCaptionColumn(int panel);

// Whether the point lies on the element's widget or its second one.
bool ElementHit(const PanelElement& e, POINT point);
bool ElementListed(const PanelElement& e);

// The hover id of the panel's elements at the point, or fallback when none
// hits; a later hit wins, as the elements are tested in order.
int HoverIdAt(int panel, POINT point, int fallback);
// The first listed element of the panel under the point, or null.
const PanelElement* ElementAt(int panel, POINT point);

// The hover id a widget lights with (HOVER_NONE for a widget that does not
// answer the mouse).
int HoverIdOfWidget(int widget);
