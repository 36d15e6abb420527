/*
 * Holds the live options with their start-up values and puts them back on request.
 * ResetLiveOptions repeats the initialisers below value for value, so a start-up value has to be
 * changed in both places; the tints and the panel colour come from the default tables in the
 * header.
 */
#include "rules/live_options.h"

// Values before the options file is read.
int g_language[2] = {0, 0};
int g_aiQuickSearch = 0;
int g_aiLevel2 = 1;
int g_aiLevel3 = 0;
int g_spareOption1 = 1;
int g_computerMovesFirst = 0;
double g_pieceScale = 2.05;
int g_animationsOn = 1;
double g_reflectionAlpha = 0.31;
int g_pieceBrightness = 60;
int g_shadowsOn = 1;
int g_reflectionOn = 1;
int g_spareOption2 = 1;
int g_spareOption3 = 1;
int g_spareOption4 = 1;

double g_tintR[COLOUR_SLOT_COUNT] = {TINT_R_DEFAULT[0], TINT_R_DEFAULT[1], TINT_R_DEFAULT[2], TINT_R_DEFAULT[3]};
double g_tintG[COLOUR_SLOT_COUNT] = {TINT_G_DEFAULT[0], TINT_G_DEFAULT[1], TINT_G_DEFAULT[2], TINT_G_DEFAULT[3]};
double g_tintB[COLOUR_SLOT_COUNT] = {TINT_B_DEFAULT[0], TINT_B_DEFAULT[1], TINT_B_DEFAULT[2], TINT_B_DEFAULT[3]};
double g_panelColour[3] = {PANEL_COLOUR_DEFAULT[0], PANEL_COLOUR_DEFAULT[1], PANEL_COLOUR_DEFAULT[2]};

void ResetLiveOptions()
{
    g_language[0] = g_language[1] = 0;
    g_aiQuickSearch = g_aiLevel3 = g_computerMovesFirst = 0;
    g_aiLevel2 = g_spareOption1 = g_animationsOn = g_shadowsOn = g_reflectionOn = 1;
    g_spareOption2 = g_spareOption3 = g_spareOption4 = 1;
    g_pieceScale = 2.05;
    g_reflectionAlpha = 0.31;
    g_pieceBrightness = 60;
    SetDefaultTints(g_tintR, g_tintG, g_tintB);
    // The panel colour's defaults equal the tints of slot COLOUR_PANEL (0.12, 0.3, 0.23), but the
    // two are kept and reset as separate arrays.
    for (int i = 0; i < 3; ++i) g_panelColour[i] = PANEL_COLOUR_DEFAULT[i];
}

void SetDefaultTints(double r[COLOUR_SLOT_COUNT], double g[COLOUR_SLOT_COUNT], double b[COLOUR_SLOT_COUNT])
{
    for (int slot = 0; slot < COLOUR_SLOT_COUNT; ++slot) {
        r[slot] = TINT_R_DEFAULT[slot];
        g[slot] = TINT_G_DEFAULT[slot];
        b[slot] = TINT_B_DEFAULT[slot];
    }
}
