/*
 * Holds every panel as data, meaning its caption rows and its mouse elements, plus the functions
 * that walk those tables. BuildCaptionRows turns a caption table into widget captions and sums the
 * panel height, and LayoutCaptionColumn then stacks those widgets as one centred column.
 * HoverIdAt, ElementAt and HoverIdOfWidget map a point or a widget back to an element. All of them
 * reach a panel through PanelTableOf, which hands out an empty table for any panel number out of
 * range, so the loops over count and captionCount need no further checks. The conditions read the
 * live option and list globals each time they are called.
 */
#include "interface/panel_elements.h"

#include <algorithm>

#include "interface/game_over_panel.h"
#include "interface/language.h"
#include "interface/layout_rules.h"
#include "interface/panel_captions.h"
#include "interface/panel_widgets.h"
#include "interface/options.h"
#include "interface/save_slots.h"
#include "online/online_state.h"
#include "rules/board.h"
#include "rules/live_options.h"
#include "scene/frame_state.h"

// True only while both globals are zero: no setup phase is running and no online game is on.
bool SavingPossible()
{
    return g_setupPhase == 0 && g_onlineGame == 0;
}

namespace {

using A = PanelAction;
constexpr int NO = -1;  // no second widget

// The argument is ignored; this only gives SavingPossible the bool(int) shape of an element
// condition. The main menu's save entry uses it for both listed and lights, so that entry neither
// hovers nor clicks while saving is not possible.
bool CanSave(int)
{
    return SavingPossible();
}

// A choice of the game options lights only while it is not chosen.
bool LevelUnchosen(int choice)
{
    // The choice must be 0 .. 2, the args of the three ChooseLevel rows, and it picks the matching
    // level global in that order.
    const int* const levels[3] = {&g_editAiQuickSearch, &g_editAiLevel2, &g_editAiLevel3};
    return *levels[choice] == 0;
}

bool MoverUnchosen(int choice)
{
    // Choice 0, the player row, reads g_editSpareOption1; choice 1, the computer row, reads
    // g_editComputerMovesFirst; each row lights only while its global is 0.
    return (choice == 0 ? g_editSpareOption1 : g_editComputerMovesFirst) == 0;
}

// Only rows that stand for a save answer a click: a stale rectangle is no row.
bool LoadRowListed(int row)
{
    // The rows take args 1 .. 6 and are compared with the count less one, capped at 6. With
    // g_loadListCount 3, min(2, 6) is 2, so rows 1 and 2 answer. With a count of 0 the bound is -1
    // and no row answers. With 10 the bound is 6 and all six rows answer.
    return row <= std::min(g_loadListCount - 1, 6);
}

bool LanguageListed(int row)
{
    // The same bound is used for the language rows, capped at LANGUAGE_LIST_MAX - 1. With
    // g_languageCount 5, rows 1 .. 4 answer.
    return row <= std::min(g_languageCount - 1, LANGUAGE_LIST_MAX - 1);
}

// --- captions ---

using T = CaptionText;
using C = CaptionColour;

// A line of the panel's language text of the same number.
constexpr CaptionRow Line(int item, double scale, int spacing, int style, CaptionColour colour, int hotStyle, int gap,
                          int heightNext)
{
    // A Group caption reads the panel's language text, so the fixed texts stay empty and the text
    // item equals the caption's item.
    return {item, T::Group, item, "", "", scale, spacing, style, colour, hotStyle, gap, heightNext};
}
// Item 0 at the smaller title scale, with no hot look; its heightNext of 1 sums it with item 1's
// gap. The default GAP_KEPT leaves the widget's stored gap untouched when the captions are built.
constexpr CaptionRow Title(int gap = GAP_KEPT)
{
    return Line(0, 0.72, 3, 1, C::Panel, 0, gap, 1);
}
constexpr CaptionRow MenuEntry(int item)
{
    // Each entry points its height at the next item: item 3 at 4. Item 7 gets HEIGHT_END because 8
    // is not below 8.
    return Line(item, 1.0, 5, 3, C::Panel, 4, 10, item + 1 < 8 ? item + 1 : HEIGHT_END);
}
// Eight entries, items 0 .. 7, one for each of the eight MAIN_MENU elements on widgets 0 .. 7.
const CaptionRow MAIN_MENU_CAPTIONS[] = {MenuEntry(0), MenuEntry(1), MenuEntry(2), MenuEntry(3),
                                         MenuEntry(4), MenuEntry(5), MenuEntry(6), MenuEntry(7)};

// The account entry has no language text of its own; the later entries take
// the texts after it.
const CaptionRow SETTINGS_CAPTIONS[] = {
    Title(10),
    Line(1, 1.0, 5, 3, C::Panel, 4, 30, 2),
    Line(2, 1.0, 5, 3, C::Panel, 4, 10, 3),
    Line(3, 1.0, 5, 3, C::Panel, 4, 10, 4),
    Line(4, 1.0, 5, 3, C::Panel, 4, 10, 5),
    {5, T::Literal, 0, "Персональные", "Personal", 1.0, 5, 3, C::Panel, 4, 10, 6},
    {6, T::Group, 5, "", "", 0.7, 3, 2, C::Panel, 4, 10, 7},
    {7, T::Group, 6, "", "", 0.9, 3, 2, C::Panel, 4, 30, HEIGHT_END},
};

// Item 1 is the panel text followed by the credit names. Item 2 is drawn in the link colour with
// gap 0 and lights with hot style 4.
const CaptionRow ABOUT_CAPTIONS[] = {
    Title(),
    {1, T::Credit, 1, "", "", 0.7, 3, 2, C::Panel, 0, 30, 2},
    Line(2, 0.8, 3, 2, C::Link, 4, 0, 3),
    Line(3, 0.9, 3, 2, C::Panel, 4, 20, HEIGHT_END),
};

// The two results (lost, won) share one place: only the lost one enters the height.
const CaptionRow GAME_OVER_CAPTIONS[] = {
    Title(),
    Line(1, 1.0, 3, 2, C::Hot, 0, 35, 3),
    Line(2, 1.0, 3, 2, C::Hot, 0, 0, HEIGHT_SKIPPED),
    Line(3, 0.9, 3, 2, C::Panel, 4, 30, HEIGHT_END),
};

const CaptionRow ONLINE_GAME_CAPTIONS[] = {
    Title(),
    Line(1, 0.8, 3, 2, C::Panel, 3, 20, 2),
    Line(2, 0.8, 3, 2, C::Panel, 3, 5, 3),
    Line(3, 1.0, 3, 2, C::Panel, 4, 20, HEIGHT_END),
};

// --- elements ---

const PanelElement MAIN_MENU[] = {
    {0, NO, HOVER_MAIN_MENU_FIRST, A::NewGame, 0, nullptr, nullptr},
    {1, NO, HOVER_MAIN_MENU_FIRST + 1, A::OpenLoadList, 0, nullptr, nullptr},
    {2, NO, HOVER_SAVE_GAME, A::OpenSaveSlots, 0, CanSave, CanSave},
    {3, NO, HOVER_MAIN_MENU_FIRST + 3, A::OpenRules, 0, nullptr, nullptr},
    {4, NO, HOVER_MAIN_MENU_FIRST + 4, A::GoTo, PANEL_FLAG_SETTINGS, nullptr, nullptr},
    {5, NO, HOVER_MAIN_MENU_FIRST + 5, A::GoTo, PANEL_FLAG_ABOUT, nullptr, nullptr},
    {6, NO, HOVER_MAIN_MENU_FIRST + 6, A::GoTo, PANEL_FLAG_EXIT_CONFIRM, nullptr, nullptr},
    {7, NO, HOVER_MAIN_MENU_FIRST + 7, A::CloseMenu, 0, nullptr, nullptr},
};

const PanelElement SETTINGS[] = {
    {26, NO, HOVER_SETTINGS_FIRST, A::OpenGameOptions, 0, nullptr, nullptr},
    {27, NO, HOVER_SETTINGS_FIRST + 1, A::OpenGraphicsOptions, 0, nullptr, nullptr},
    {28, NO, HOVER_SETTINGS_FIRST + 2, A::OpenExtraOptions, 0, nullptr, nullptr},
    {29, NO, HOVER_SETTINGS_FIRST + 3, A::OpenLanguageList, 0, nullptr, nullptr},
    {30, NO, HOVER_SETTINGS_FIRST + 4, A::OpenAccount, 0, nullptr, nullptr},
    {31, NO, HOVER_SETTINGS_FIRST + 5, A::ResetOptions, 0, nullptr, nullptr},
    {32, NO, HOVER_SETTINGS_FIRST + 6, A::GoTo, PANEL_FLAG_MAIN_MENU, nullptr, nullptr},
};

// Each check box answers together with its label.
const PanelElement GAME_OPTIONS[] = {
    {GO_BOX, GO_QUICK, HOVER_AI_QUICK_SEARCH, A::ChooseLevel, 0, nullptr, LevelUnchosen},
    {GO_TICKED, GO_LEVEL2, HOVER_AI_LEVEL2, A::ChooseLevel, 1, nullptr, LevelUnchosen},
    {GO_LEVEL3_BOX, GO_LEVEL3, HOVER_AI_LEVEL3, A::ChooseLevel, 2, nullptr, LevelUnchosen},
    {GO_PLAYER_BOX, GO_PLAYER, HOVER_PLAYER_FIRST, A::ChooseMover, 0, nullptr, MoverUnchosen},
    {GO_COMPUTER_BOX, GO_COMPUTER, HOVER_COMPUTER_FIRST, A::ChooseMover, 1, nullptr, MoverUnchosen},
    {GO_ANIMATIONS, GO_ANIMATIONS_BOX, HOVER_ANIMATIONS, A::ToggleAnimations, 0, nullptr, nullptr},
    {GO_SLIDER, NO, HOVER_NONE, A::PieceScaleSlider, 0, nullptr, nullptr},
    {GO_OK, NO, HOVER_GAME_OPTIONS_OK, A::ConfirmGameOptions, 0, nullptr, nullptr},
    {GO_CANCEL, NO, HOVER_GAME_OPTIONS_CANCEL, A::CancelGameOptions, 0, nullptr, nullptr},
};

// The four colour rows: the player's pieces, the opponent's, the board, the panels.
const PanelElement GRAPHICS_OPTIONS[] = {
    {GR_SHADOWS_BOX, GR_SHADOWS, HOVER_GRAPHICS_ROW_FIRST, A::ToggleShadows, 0, nullptr, nullptr},
    {GR_REFLECTION_BOX, GR_REFLECTION, HOVER_GRAPHICS_ROW_FIRST + 1, A::ToggleReflection, 0, nullptr, nullptr},
    {GR_OWN_PREVIEW, GR_OWN, HOVER_GRAPHICS_ROW_FIRST + 2, A::EditColour, COLOUR_PLAYER_PIECES, nullptr, nullptr},
    {GR_OPPONENT_PREVIEW, GR_OPPONENT, HOVER_GRAPHICS_ROW_FIRST + 3, A::EditColour, COLOUR_OPPONENT_PIECES, nullptr,
     nullptr},
    {GR_BOARD_PREVIEW, GR_BOARD, HOVER_GRAPHICS_ROW_FIRST + 4, A::EditColour, COLOUR_BOARD, nullptr, nullptr},
    {GR_MENU_PREVIEW, GR_MENU_COLOUR, HOVER_GRAPHICS_ROW_FIRST + 5, A::EditColour, COLOUR_PANEL, nullptr, nullptr},
    {GR_REFLECTION_SLIDER, NO, HOVER_NONE, A::ReflectionSlider, 0, nullptr, nullptr},
    {GR_BRIGHTNESS_SLIDER, NO, HOVER_NONE, A::BrightnessSlider, 0, nullptr, nullptr},
    {GR_OK, NO, HOVER_GRAPHICS_OK, A::ConfirmGraphicsOptions, 0, nullptr, nullptr},
    {GR_CANCEL, NO, HOVER_GRAPHICS_CANCEL, A::CancelGraphicsOptions, 0, nullptr, nullptr},
};

// The hidden row EX_HIDDEN/EX_HIDDEN_BOX has no element here, so it never answers. Cancel is a
// plain GoTo back to the settings panel.
const PanelElement EXTRA_OPTIONS[] = {
    {EX_FIRST_BOX, EX_FIRST, HOVER_EXTRA_ROW_FIRST, A::ToggleExtra3, 0, nullptr, nullptr},
    {EX_SECOND_BOX, EX_SECOND, HOVER_EXTRA_ROW_FIRST + 1, A::ToggleExtra4, 0, nullptr, nullptr},
    {EX_OK, NO, HOVER_EXTRA_OK, A::ConfirmExtraOptions, 0, nullptr, nullptr},
    {EX_CANCEL, NO, HOVER_EXTRA_CANCEL, A::GoTo, PANEL_FLAG_SETTINGS, nullptr, nullptr},
};

// The three ramps have HOVER_NONE, so they answer clicks only; arg 0 .. 2 is the channel.
const PanelElement COLOUR_EDITOR[] = {
    {CE_RAMP, NO, HOVER_NONE, A::ColourRamp, 0, nullptr, nullptr},
    {CE_RAMP + 1, NO, HOVER_NONE, A::ColourRamp, 1, nullptr, nullptr},
    {CE_RAMP + 2, NO, HOVER_NONE, A::ColourRamp, 2, nullptr, nullptr},
    {CE_OK, NO, HOVER_COLOUR_OK, A::ConfirmColour, 0, nullptr, nullptr},
    {CE_CANCEL, NO, HOVER_COLOUR_CANCEL, A::CancelColour, 0, nullptr, nullptr},
};

// Slot k, arg 1 .. 6, is widget SS_SLOT + k. No slot has a condition, so every slot answers.
const PanelElement SAVE_SLOTS[] = {
    {SS_SLOT + 1, NO, HOVER_SAVE_SLOT_FIRST, A::SaveToSlot, 1, nullptr, nullptr},
    {SS_SLOT + 2, NO, HOVER_SAVE_SLOT_FIRST + 1, A::SaveToSlot, 2, nullptr, nullptr},
    {SS_SLOT + 3, NO, HOVER_SAVE_SLOT_FIRST + 2, A::SaveToSlot, 3, nullptr, nullptr},
    {SS_SLOT + 4, NO, HOVER_SAVE_SLOT_FIRST + 3, A::SaveToSlot, 4, nullptr, nullptr},
    {SS_SLOT + 5, NO, HOVER_SAVE_SLOT_FIRST + 4, A::SaveToSlot, 5, nullptr, nullptr},
    {SS_SLOT + 6, NO, HOVER_SAVE_SLOT_FIRST + 5, A::SaveToSlot, 6, nullptr, nullptr},
    {SS_BACK, NO, HOVER_SAVE_SLOTS_BACK, A::GoTo, PANEL_FLAG_MAIN_MENU, nullptr, nullptr},
};

// Rows take args 1 .. 6 with LoadRowListed as their listed condition, so a row past the loaded
// count neither lights, clicks nor draws. Back has no condition.
const PanelElement LOAD_LIST[] = {
    {201, NO, HOVER_LOAD_ROW_FIRST, A::LoadRow, 1, LoadRowListed, nullptr},
    {202, NO, HOVER_LOAD_ROW_FIRST + 1, A::LoadRow, 2, LoadRowListed, nullptr},
    {203, NO, HOVER_LOAD_ROW_FIRST + 2, A::LoadRow, 3, LoadRowListed, nullptr},
    {204, NO, HOVER_LOAD_ROW_FIRST + 3, A::LoadRow, 4, LoadRowListed, nullptr},
    {205, NO, HOVER_LOAD_ROW_FIRST + 4, A::LoadRow, 5, LoadRowListed, nullptr},
    {206, NO, HOVER_LOAD_ROW_FIRST + 5, A::LoadRow, 6, LoadRowListed, nullptr},
    {207, NO, HOVER_LOAD_LIST_BACK, A::GoTo, PANEL_FLAG_MAIN_MENU, nullptr, nullptr},
};

// The prompts: yes, then no.
const PanelElement SAVE_CONFIRM[] = {
    {179, NO, HOVER_SAVE_CONFIRM_YES, A::SaveConfirmed, 0, nullptr, nullptr},
    {180, NO, HOVER_SAVE_CONFIRM_NO, A::GoTo, PANEL_FLAG_SAVE_SLOTS, nullptr, nullptr},
};
const PanelElement LOAD_CONFIRM[] = {
    {230, NO, HOVER_LOAD_CONFIRM_YES, A::LoadConfirmed, 0, nullptr, nullptr},
    {231, NO, HOVER_LOAD_CONFIRM_NO, A::GoTo, PANEL_FLAG_LOAD_LIST, nullptr, nullptr},
};
const PanelElement NEW_GAME_CONFIRM[] = {
    {254, NO, HOVER_NEW_GAME_YES, A::NewGameYes, 0, nullptr, nullptr},
    {255, NO, HOVER_NEW_GAME_NO, A::NewGameNo, 0, nullptr, nullptr},
};
const PanelElement EXIT_CONFIRM[] = {
    {278, NO, HOVER_EXIT_YES, A::ExitProgram, 0, nullptr, nullptr},
    {279, NO, HOVER_EXIT_NO, A::GoTo, PANEL_FLAG_MAIN_MENU, nullptr, nullptr},
};
// Yes keeps the defaults; no brings the old options back.
const PanelElement RESET_CONFIRM[] = {
    {304, NO, HOVER_RESET_YES, A::GoTo, PANEL_FLAG_SETTINGS, nullptr, nullptr},
    {305, NO, HOVER_RESET_NO, A::ResetNo, 0, nullptr, nullptr},
};

// Rows 1 .. 19; only the languages found answer.
#define LANGUAGE_ROW(r) \
    {325 + (r), NO, HOVER_LANGUAGE_ROW_BASE + (r), A::UseLanguage, r, LanguageListed, LanguageListed}
// Nineteen rows from the macro: row r is widget 325 + r, with hover id HOVER_LANGUAGE_ROW_BASE + r
// and arg r. LanguageListed gates both listing and lighting.
const PanelElement LANGUAGE_LIST[] = {
    LANGUAGE_ROW(1),  LANGUAGE_ROW(2),  LANGUAGE_ROW(3),  LANGUAGE_ROW(4),  LANGUAGE_ROW(5),
    LANGUAGE_ROW(6),  LANGUAGE_ROW(7),  LANGUAGE_ROW(8),  LANGUAGE_ROW(9),  LANGUAGE_ROW(10),
    LANGUAGE_ROW(11), LANGUAGE_ROW(12), LANGUAGE_ROW(13), LANGUAGE_ROW(14), LANGUAGE_ROW(15),
    LANGUAGE_ROW(16), LANGUAGE_ROW(17), LANGUAGE_ROW(18), LANGUAGE_ROW(19),
};
#undef LANGUAGE_ROW
// Ties the row count to the same LANGUAGE_LIST_MAX - 1 cap that LanguageListed uses, so changing
// the maximum without adding rows fails the build.
static_assert(sizeof LANGUAGE_LIST / sizeof LANGUAGE_LIST[0] == LANGUAGE_LIST_MAX - 1, "a row per language slot");

const PanelElement ABOUT[] = {
    {352, NO, HOVER_ABOUT_WEB_SITE, A::OpenWebSite, 0, nullptr, nullptr},
    {353, NO, HOVER_ABOUT_BACK, A::GoTo, PANEL_FLAG_MAIN_MENU, nullptr, nullptr},
};
const PanelElement GAME_OVER[] = {
    {378, NO, HOVER_GAME_OVER_OK, A::GameOverOk, 0, nullptr, nullptr},
};
const PanelElement ONLINE_GAME[] = {
    {401, NO, HOVER_ONLINE_GAME_FIRST, A::PlayComputer, 0, nullptr, nullptr},
    {402, NO, HOVER_ONLINE_GAME_FIRST + 1, A::SearchOpponent, 0, nullptr, nullptr},
    {403, NO, HOVER_ONLINE_GAME_FIRST + 2, A::GoTo, PANEL_FLAG_MAIN_MENU, nullptr, nullptr},
};
const PanelElement NEWS_BANNER[] = {
    {WIDGET_NEWS_BANNER, NO, HOVER_NEWS_BANNER, A::OpenNews, 0, nullptr, nullptr},
};
// The setup choice's clicks belong to the board's click handling.
const PanelElement SETUP_CHOICE[] = {
    {WIDGET_SETUP_AUTOMATIC, NO, HOVER_SETUP_AUTOMATIC, A::None, 0, nullptr, nullptr},
    {WIDGET_SETUP_MANUAL, NO, HOVER_SETUP_MANUAL, A::None, 0, nullptr, nullptr},
};
// Any of the banner's three lines.
const PanelElement ONLINE_BANNER[] = {
    {WIDGET_ONLINE_BANNER_FIRST, NO, HOVER_ONLINE_BANNER, A::OnlineBanner, 0, nullptr, nullptr},
    {WIDGET_ONLINE_BANNER_FIRST + 1, NO, HOVER_ONLINE_BANNER, A::OnlineBanner, 0, nullptr, nullptr},
    {WIDGET_ONLINE_BANNER_FIRST + 2, NO, HOVER_ONLINE_BANNER, A::OnlineBanner, 0, nullptr, nullptr},
};

// For a panel with a builder of its own there is no caption table, and drawnItems is given
// directly.
template <size_t N>
constexpr PanelTable Table(int panel, const PanelElement (&elements)[N], int drawnItems)
{
    return {panel, elements, static_cast<int>(N), drawnItems, nullptr, 0};
}
// A panel of captions, drawn plainly (every caption, in order) or by its own drawer.
enum Drawn { PLAIN, OWN_DRAWER };
// PLAIN makes drawnItems the caption count, so the plain drawer draws every caption. OWN_DRAWER
// makes it 0, yet the captions are still built and laid out through captions and captionCount.
template <size_t N, size_t M>
constexpr PanelTable Table(int panel, const PanelElement (&elements)[N], const CaptionRow (&captions)[M], Drawn drawn)
{
    return {panel, elements, static_cast<int>(N), drawn == PLAIN ? static_cast<int>(M) : 0, captions,
            static_cast<int>(M)};
}
// No elements and no captions, so every walker's loop runs zero times on this table.
constexpr PanelTable Empty(int panel)
{
    return {panel, nullptr, 0, 0, nullptr, 0};
}

// In panel order; drawnItems counts the widgets the plain drawer draws.
const PanelTable TABLES[PANEL_USED_COUNT] = {
    Table(PANEL_MAIN_MENU, MAIN_MENU, MAIN_MENU_CAPTIONS, PLAIN),
    Table(PANEL_SETTINGS, SETTINGS, SETTINGS_CAPTIONS, PLAIN),
    Table(PANEL_GAME_OPTIONS, GAME_OPTIONS, 0),
    Table(PANEL_GRAPHICS_OPTIONS, GRAPHICS_OPTIONS, 0),
    Table(PANEL_EXTRA_OPTIONS, EXTRA_OPTIONS, 0),
    Table(PANEL_COLOUR_EDITOR, COLOUR_EDITOR, 0),
    Table(PANEL_SAVE_SLOTS, SAVE_SLOTS, 0),
    Table(PANEL_SAVE_CONFIRM, SAVE_CONFIRM, 6),
    Table(PANEL_LOAD_LIST, LOAD_LIST, 0),
    Table(PANEL_LOAD_CONFIRM, LOAD_CONFIRM, 7),
    Table(PANEL_NEW_GAME_CONFIRM, NEW_GAME_CONFIRM, 6),
    Table(PANEL_EXIT_CONFIRM, EXIT_CONFIRM, 5),
    Table(PANEL_RESET_CONFIRM, RESET_CONFIRM, 6),
    Table(PANEL_LANGUAGE_LIST, LANGUAGE_LIST, 0),
    Table(PANEL_ABOUT, ABOUT, ABOUT_CAPTIONS, PLAIN),
    Table(PANEL_GAME_OVER, GAME_OVER, GAME_OVER_CAPTIONS, OWN_DRAWER),
    Table(PANEL_ONLINE_GAME, ONLINE_GAME, ONLINE_GAME_CAPTIONS, PLAIN),
    Empty(PANEL_ONLINE_STATUS),
    Table(PANEL_NEWS_BANNER, NEWS_BANNER, 1),
    Table(PANEL_SETUP_CHOICE, SETUP_CHOICE, 2),
    Table(PANEL_ONLINE_BANNER, ONLINE_BANNER, 0),
};

// Literal picks the russian text when g_language[0] is 1 and the english one otherwise. Credit
// appends ABOUT_CREDIT_NAMES to the panel text. Group, the default, gives the panel text alone.
CString CaptionTextOf(int panel, const CaptionRow& row)
{
    switch (row.source) {
    case T::Literal: return g_language[0] == 1 ? row.russian : row.english;
    case T::Credit: return PanelText(panel, row.textItem) + ABOUT_CREDIT_NAMES;
    default: return PanelText(panel, row.textItem);
    }
}

// Hot takes the hovered look. Panel and Link take the panel look, and Link then forces blue to 255
// while keeping the panel's red and green.
CaptionLook LookOf(int style, CaptionColour colour)
{
    CaptionLook look = colour == C::Hot ? HotLook(style) : PanelLook(style);
    if (colour == C::Link) look.b = 255;
    return look;
}

// A null condition always holds, so elements without conditions always pass.
bool Holds(bool (*condition)(int), int arg)
{
    return condition == nullptr || condition(arg);
}

}  // namespace

// Any panel out of range, -1 included, gets one static empty table, so callers may pass any panel
// number.
const PanelTable& PanelTableOf(int panel)
{
    static const PanelTable none = Empty(-1);
    return panel >= 0 && panel < PANEL_USED_COUNT ? TABLES[panel] : none;
}

// A panel with a flag is shown only while both the menu-mode flag and its own flag are 1. Panels
// without a flag (flag < 0) ask their state function, and any other panel counts as hidden.
bool PanelShown(int panel)
{
    const int flag = PanelFlagOfPanel(panel);
    if (flag >= 0) return g_panelVisible[PANEL_FLAG_MENU_MODE] == 1 && g_panelVisible[flag] == 1;
    switch (panel) {
    case PANEL_ONLINE_STATUS: return OnlineStatusShown();
    case PANEL_NEWS_BANNER: return NewsBannerShown();
    case PANEL_SETUP_CHOICE: return SetupChoiceShown();
    case PANEL_ONLINE_BANNER: return OnlineBannerShown();
    default: return false;
    }
}

// All gaps are written in a first pass before any height is summed, because a row's height is
// summed with the gap of a later item (heightNext), and that gap must already be in place.
void BuildCaptionRows(int panel)
{
    const PanelTable& t = PanelTableOf(panel);
    for (int i = 0; i < t.captionCount; ++i)
        if (t.captions[i].gap != GAP_KEPT) g_widgetGap[WidgetIndex(panel, t.captions[i].item)] = t.captions[i].gap;
    PanelHeightSum height(panel);
    for (int i = 0; i < t.captionCount; ++i) {
        const CaptionRow& row = t.captions[i];
        const int w = WidgetIndex(panel, row.item);
        // The hot look is made for every row but passed only when hotStyle > 0. The pointer is to
        // this local, so it is only good during the call.
        const CaptionLook hot = HotLook(row.hotStyle);
        BuildWidgetCaption(w, CaptionTextOf(panel, row), row.scale, row.spacing, LookOf(row.style, row.colour),
                           row.hotStyle > 0 ? &hot : nullptr);
        // HEIGHT_SKIPPED rows, such as the won result sharing its place with the lost one, stay
        // out of the height. HEIGHT_END passes -1 as the next widget; any other value passes the
        // widget of item heightNext. For example, MenuEntry(2) adds its widget together with
        // WidgetIndex(panel, 3).
        if (row.heightNext != HEIGHT_SKIPPED)
            height.Add(w, row.heightNext == HEIGHT_END ? -1 : WidgetIndex(panel, row.heightNext));
    }
}

// Each later row stacks under widget w - 1. That widget is the previous caption only because every
// caption table lists items 0, 1, 2 and so on consecutively. The first row starts at FirstTop, and
// every row is centred horizontally in the current frame.
void LayoutCaptionColumn(int panel)
{
    const PanelTable& t = PanelTableOf(panel);
    const LayoutFrame f = CurrentLayoutFrame();
    for (int i = 0; i < t.captionCount; ++i) {
        const int w = WidgetIndex(panel, t.captions[i].item);
        const double top = i == 0 ? FirstTop(panel, f) : StackedTop(w, w - 1);
        PlaceWidget(w, CentredLeft(w, f), top, f);
    }
}

bool ElementHit(const PanelElement& e, POINT point)
{
    // An alsoWidget of -1 (NO) skips the second test.
    return WidgetHit(e.widget, point) || (e.alsoWidget >= 0 && WidgetHit(e.alsoWidget, point));
}

bool ElementListed(const PanelElement& e)
{
    return Holds(e.listed, e.arg);
}

// Elements with HOVER_NONE, unlisted elements and unlit elements are skipped. The loop does not
// stop at a hit, so a later overlapping element wins. For example, a point on the box of the level
// already chosen keeps the fallback, because LevelUnchosen fails.
int HoverIdAt(int panel, POINT point, int fallback)
{
    const PanelTable& table = PanelTableOf(panel);
    int id = fallback;
    for (int i = 0; i < table.count; ++i) {
        const PanelElement& e = table.elements[i];
        if (e.hoverId == HOVER_NONE || !ElementListed(e) || !Holds(e.lights, e.arg)) continue;
        if (ElementHit(e, point)) id = e.hoverId;
    }
    return id;
}

// Unlike HoverIdAt, this ignores hoverId and lights, so a HOVER_NONE slider or the level already
// chosen still takes the click. The first listed hit wins.
const PanelElement* ElementAt(int panel, POINT point)
{
    const PanelTable& table = PanelTableOf(panel);
    for (int i = 0; i < table.count; ++i) {
        const PanelElement& e = table.elements[i];
        if (ElementListed(e) && ElementHit(e, point)) return &e;
    }
    return nullptr;
}

// The panel is found as widget / PANEL_ITEMS, and the first element naming the widget as either of
// its widgets gives the id. A widget with no element gives HOVER_NONE.
int HoverIdOfWidget(int widget)
{
    const PanelTable& table = PanelTableOf(widget / PANEL_ITEMS);
    for (int i = 0; i < table.count; ++i) {
        const PanelElement& e = table.elements[i];
        if (e.widget == widget || e.alsoWidget == widget) return e.hoverId;
    }
    return HOVER_NONE;
}
