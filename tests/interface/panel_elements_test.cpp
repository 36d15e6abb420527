// Every panel's element table, the one the hover tracking, the clicks, the
// drawers and the debug dump walk, against the hover and click tables of the
// game written out once here: each element's widgets, hover id and click,
// then the walks over hit rectangles and the conditions of the rows that
// come and go.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "interface/language.h"
#include "interface/options.h"
#include "interface/panel_elements.h"
#include "interface/save_slots.h"
#include "online/online_state.h"
#include "rules/board.h"
#include "rules/live_options.h"
#include "scene/frame_state.h"

namespace {

using A = PanelAction;

struct Row {
    int panel, widget, also, id;
    A action;
    int arg;
};

// The elements in test order: widget (or either of two), hover id, click.
const Row EXPECTED[] = {
    {0, 0, -1, 6, A::NewGame, 0}, {0, 1, -1, 7, A::OpenLoadList, 0}, {0, 2, -1, 8, A::OpenSaveSlots, 0},
    {0, 3, -1, 9, A::OpenRules, 0}, {0, 4, -1, 10, A::GoTo, 2}, {0, 5, -1, 11, A::GoTo, 15},
    {0, 6, -1, 12, A::GoTo, 12}, {0, 7, -1, 13, A::CloseMenu, 0},
    {1, 26, -1, 15, A::OpenGameOptions, 0}, {1, 27, -1, 16, A::OpenGraphicsOptions, 0},
    {1, 28, -1, 17, A::OpenExtraOptions, 0}, {1, 29, -1, 18, A::OpenLanguageList, 0},
    {1, 30, -1, 19, A::OpenAccount, 0}, {1, 31, -1, 20, A::ResetOptions, 0}, {1, 32, -1, 21, A::GoTo, 1},
    {2, 53, 52, 22, A::ChooseLevel, 0}, {2, 55, 54, 24, A::ChooseLevel, 1}, {2, 57, 56, 26, A::ChooseLevel, 2},
    {2, 60, 59, 29, A::ChooseMover, 0}, {2, 62, 61, 31, A::ChooseMover, 1}, {2, 64, 65, 35, A::ToggleAnimations, 0},
    {2, 67, -1, 0, A::PieceScaleSlider, 0}, {2, 69, -1, 32, A::ConfirmGameOptions, 0},
    {2, 70, -1, 33, A::CancelGameOptions, 0},
    {3, 79, 78, 36, A::ToggleShadows, 0}, {3, 81, 80, 37, A::ToggleReflection, 0},
    {3, 83, 82, 38, A::EditColour, 1}, {3, 85, 84, 39, A::EditColour, 2}, {3, 87, 86, 40, A::EditColour, 0},
    {3, 89, 88, 41, A::EditColour, 3}, {3, 90, -1, 0, A::ReflectionSlider, 0},
    {3, 94, -1, 0, A::BrightnessSlider, 0}, {3, 92, -1, 43, A::ConfirmGraphicsOptions, 0},
    {3, 93, -1, 44, A::CancelGraphicsOptions, 0},
    {4, 104, 103, 46, A::ToggleExtra3, 0}, {4, 106, 105, 47, A::ToggleExtra4, 0},
    {4, 107, -1, 48, A::ConfirmExtraOptions, 0}, {4, 108, -1, 49, A::GoTo, 2},
    {5, 127, -1, 0, A::ColourRamp, 0}, {5, 128, -1, 0, A::ColourRamp, 1}, {5, 129, -1, 0, A::ColourRamp, 2},
    {5, 133, -1, 53, A::ConfirmColour, 0}, {5, 134, -1, 54, A::CancelColour, 0},
    {6, 157, -1, 66, A::GoTo, 1},
    {7, 179, -1, 68, A::SaveConfirmed, 0}, {7, 180, -1, 69, A::GoTo, 7},
    {8, 207, -1, 77, A::GoTo, 1},
    {9, 230, -1, 79, A::LoadConfirmed, 0}, {9, 231, -1, 80, A::GoTo, 9},
    {10, 254, -1, 82, A::NewGameYes, 0}, {10, 255, -1, 83, A::NewGameNo, 0},
    {11, 278, -1, 85, A::ExitProgram, 0}, {11, 279, -1, 86, A::GoTo, 1},
    {12, 304, -1, 88, A::GoTo, 2}, {12, 305, -1, 89, A::ResetNo, 0},
    // The save slots, load rows and language rows follow in Expected().
    {14, 352, -1, 110, A::OpenWebSite, 0}, {14, 353, -1, 111, A::GoTo, 1},
    {15, 378, -1, 112, A::GameOverOk, 0},
    {16, 401, -1, 130, A::PlayComputer, 0}, {16, 402, -1, 131, A::SearchOpponent, 0}, {16, 403, -1, 132, A::GoTo, 1},
    {18, 450, -1, 150, A::OpenNews, 0},
    {19, 475, -1, 170, A::None, 0}, {19, 476, -1, 171, A::None, 0},
    {20, 500, -1, 180, A::OnlineBanner, 0}, {20, 501, -1, 180, A::OnlineBanner, 0},
    {20, 502, -1, 180, A::OnlineBanner, 0},
};

std::vector<Row> Expected()
{
    std::vector<Row> rows(std::begin(EXPECTED), std::end(EXPECTED));
    for (int k = 1; k <= 6; ++k) {
        rows.push_back({6, 150 + k, -1, 59 + k, A::SaveToSlot, k});
        rows.push_back({8, 200 + k, -1, 70 + k, A::LoadRow, k});
    }
    for (int r = 1; r <= 19; ++r) rows.push_back({13, 325 + r, -1, 89 + r, A::UseLanguage, r});
    return rows;
}

using Key = std::tuple<int, int, int, int, int, int>;
Key KeyOf(const Row& r)
{
    return {r.panel, r.widget, r.also, r.id, static_cast<int>(r.action), r.arg};
}

const RECT SPOT = {100, 100, 140, 120};
const POINT INSIDE = {110, 110}, OUTSIDE = {500, 500};

void ClearRects()
{
    for (RECT& r : g_widgetHitRect) r = RECT{0, 0, 0, 0};
}

// Everything listed and lit: saving possible, no choice ticked, every row there.
void AllAnswer()
{
    g_setupPhase = 0;
    g_onlineGame = 0;
    g_editAiQuickSearch = g_editAiLevel2 = g_editAiLevel3 = g_editSpareOption1 = g_editComputerMovesFirst = 0;
    g_loadListCount = 7;
    g_languageCount = LANGUAGE_LIST_MAX;
}

TEST(PanelElements, EveryPanelHasTheElementsIdsAndClicksOfTheGameAndTheWalksFindThem)
{
    std::set<Key> program, expected;
    for (int panel = 0; panel < PANEL_USED_COUNT; ++panel) {
        const PanelTable& t = PanelTableOf(panel);
        EXPECT_EQ(t.panel, panel);
        for (int i = 0; i < t.count; ++i) {
            const PanelElement& e = t.elements[i];
            program.insert(KeyOf({panel, e.widget, e.alsoWidget, e.hoverId, e.action, e.arg}));
        }
    }
    for (const Row& r : Expected()) expected.insert(KeyOf(r));
    EXPECT_EQ(program, expected);

    AllAnswer();
    for (const Row& r : Expected()) {
        SCOPED_TRACE("widget " + std::to_string(r.widget));
        for (int w : {r.widget, r.also}) {
            if (w < 0) continue;
            ClearRects();
            g_widgetHitRect[w] = SPOT;
            EXPECT_EQ(HoverIdAt(r.panel, INSIDE, -7), r.id == 0 ? -7 : r.id);
            EXPECT_EQ(HoverIdAt(r.panel, OUTSIDE, -7), -7);
            EXPECT_EQ(HoverIdOfWidget(w), r.id);
            const PanelElement* e = ElementAt(r.panel, INSIDE);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->action, r.action);
            EXPECT_EQ(e->arg, r.arg);
            EXPECT_EQ(ElementAt(r.panel, OUTSIDE), nullptr);
        }
    }
    EXPECT_EQ(HoverIdOfWidget(25), 0) << "a title";
    EXPECT_EQ(HoverIdOfWidget(WIDGET_COUNT - 1), 0);
    EXPECT_EQ(PanelTableOf(-1).count, 0);
    EXPECT_EQ(PanelTableOf(PANEL_USED_COUNT).count, 0);
}

TEST(PanelElements, RowsThatComeAndGoAnswerOnlyWhileThere)
{
    AllAnswer();
    const auto hoverAt = [](int panel, int widget) {
        ClearRects();
        g_widgetHitRect[widget] = SPOT;
        return HoverIdAt(panel, INSIDE, 0);
    };
    // Saving only in play against the computer: in setup or online the entry is dead.
    for (const auto& [setup, online] : {std::pair{1, 0}, std::pair{0, 1}}) {
        g_setupPhase = setup;
        g_onlineGame = online;
        EXPECT_FALSE(SavingPossible());
        EXPECT_EQ(hoverAt(PANEL_MAIN_MENU, 2), 0);
        EXPECT_EQ(ElementAt(PANEL_MAIN_MENU, INSIDE), nullptr);
    }
    g_setupPhase = g_onlineGame = 0;
    EXPECT_EQ(hoverAt(PANEL_MAIN_MENU, 2), 8);

    // A ticked choice no longer lights but still takes its click (and does nothing).
    g_editAiLevel2 = 1;
    EXPECT_EQ(hoverAt(PANEL_GAME_OPTIONS, 54), 0);
    EXPECT_NE(ElementAt(PANEL_GAME_OPTIONS, INSIDE), nullptr);
    g_editComputerMovesFirst = 1;
    EXPECT_EQ(hoverAt(PANEL_GAME_OPTIONS, 62), 0);
    EXPECT_EQ(hoverAt(PANEL_GAME_OPTIONS, 60), 29);

    // The load rows of the saves found (at most six) and the languages found.
    g_loadListCount = 3;
    EXPECT_EQ(hoverAt(PANEL_LOAD_LIST, 202), 72);
    EXPECT_EQ(hoverAt(PANEL_LOAD_LIST, 203), 0);
    EXPECT_EQ(ElementAt(PANEL_LOAD_LIST, INSIDE), nullptr);
    EXPECT_EQ(hoverAt(PANEL_LOAD_LIST, 207), 77);
    g_loadListCount = 12;
    EXPECT_EQ(hoverAt(PANEL_LOAD_LIST, 206), 76);
    g_languageCount = 3;
    EXPECT_EQ(hoverAt(PANEL_LANGUAGE_LIST, 327), 91);
    EXPECT_EQ(hoverAt(PANEL_LANGUAGE_LIST, 328), 0);
    EXPECT_EQ(ElementAt(PANEL_LANGUAGE_LIST, INSIDE), nullptr);

    // Overlapping rectangles: the hover takes the later element, the click the first.
    ClearRects();
    g_widgetHitRect[401] = g_widgetHitRect[403] = SPOT;
    EXPECT_EQ(HoverIdAt(PANEL_ONLINE_GAME, INSIDE, 0), 132);
    EXPECT_EQ(ElementAt(PANEL_ONLINE_GAME, INSIDE)->action, A::PlayComputer);
}

}  // namespace
