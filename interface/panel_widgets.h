// The widgets of the panels with a builder and drawer of their own (game
// options, graphics options, extra options, colour editor, save slots,
// online status), by
// name: the builders, layouts, drawers and the panels' element table use
// these names.
#pragma once

#include "interface/widgets.h"

// Every check box takes the size of the empty-box glyph, every knob that of
// the graphics panel's knob.
constexpr int CHECK_BOX_MODEL = 53;
constexpr int KNOB_MODEL = 91;

// Widgets of panel 2.
constexpr int GO_TITLE = 50, GO_STRENGTH = 51, GO_QUICK = 52, GO_BOX = CHECK_BOX_MODEL, GO_LEVEL2 = 54,
              GO_TICKED = 55, GO_LEVEL3 = 56, GO_LEVEL3_BOX = 57, GO_FIRST = 58, GO_PLAYER = 59,
              GO_PLAYER_BOX = 60, GO_COMPUTER = 61, GO_COMPUTER_BOX = 62, GO_INTERFACE = 63, GO_ANIMATIONS = 64,
              GO_ANIMATIONS_BOX = 65, GO_SIZE_LABEL = 66, GO_SLIDER = WIDGET_PIECE_SCALE_SLIDER, GO_KNOB = 68, GO_OK = 69, GO_CANCEL = 70;
// Widgets of panel 3 (76 and 77 are gaps without a widget).
constexpr int GR_TITLE = 75, GR_AFTER_TITLE = 76, GR_SPARE_GAP = 77, GR_SHADOWS = 78, GR_SHADOWS_BOX = 79,
              GR_REFLECTION = 80, GR_REFLECTION_BOX = 81, GR_OWN = 82, GR_OWN_PREVIEW = 83, GR_OPPONENT = 84,
              GR_OPPONENT_PREVIEW = 85, GR_BOARD = 86, GR_BOARD_PREVIEW = 87, GR_MENU_COLOUR = 88,
              GR_MENU_PREVIEW = 89, GR_REFLECTION_SLIDER = WIDGET_REFLECTION_SLIDER, GR_REFLECTION_KNOB = KNOB_MODEL, GR_OK = 92,
              GR_CANCEL = 93, GR_BRIGHTNESS_SLIDER = WIDGET_BRIGHTNESS_SLIDER, GR_BRIGHTNESS_KNOB = 95;

// Widgets of panel 4. Row 101/102 is built, placed and counted but never
// shown: row 103/104 lies over it.
constexpr int EX_TITLE = 100, EX_HIDDEN = 101, EX_HIDDEN_BOX = 102, EX_FIRST = 103, EX_FIRST_BOX = 104,
              EX_SECOND = 105, EX_SECOND_BOX = 106, EX_OK = 107, EX_CANCEL = 108;
// Widgets of panel 5.
constexpr int CE_TITLE = 125, CE_PREVIEW = 126, CE_RAMP = WIDGET_COLOUR_RAMP_FIRST, CE_KNOB = 130, CE_OK = 133, CE_CANCEL = 134;
// Widgets of panel 6.
constexpr int SS_TITLE = 150, SS_SLOT = 150, SS_BACK = 157;  // slot k = 1..6 is 150 + k
// Widgets of panel 17.
constexpr int STATUS_LABEL = WidgetIndex(PANEL_ONLINE_STATUS, 0);   // 425 "Server:"
constexpr int STATUS_UP = STATUS_LABEL + 1;                          // 426, shown for status 1
constexpr int STATUS_DOWN = STATUS_LABEL + 2;                        // 427, shown for status 2
constexpr int STATUS_IN_GAME = STATUS_LABEL + 3;                     // 428
constexpr int STATUS_COUNT = STATUS_LABEL + 4;                       // 429
constexpr int STATUS_WAITING = STATUS_LABEL + 5;                     // 430
