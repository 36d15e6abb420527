/*
 * Defines the frame state declared in the header with its start values; ResetFrameState writes
 * those same values back, so any start value changed here must be changed there too.
 */
#include "scene/frame_state.h"

int g_panelVisible[PANEL_FLAG_COUNT] = {};
int g_fadeInProgress = 0;
double g_fadeLevel = 0.0;
GLuint g_splashTex = 0;
int g_setupMode = 1;
int g_hoverTraySlot = -1;
int g_pieceAnimState = ANIM_IDLE;

int g_animFromRow[2] = {0, 0};
int g_animToRow[2] = {0, 0};
int g_dropRow = 0;
int g_dropCol = 0;
int g_battlePlayerRow[2] = {0, 0};
int g_battleOpponentRow[2] = {0, 0};
int g_showBattlePlayer = 0;
int g_showBattleOpponent = 0;

void ResetFrameState()
{
    for (int& flag : g_panelVisible) flag = 0;
    g_fadeInProgress = 0;
    g_fadeLevel = 0.0;
    g_splashTex = 0;
    // Setup mode 1 and hover slot -1 (none) are non-zero start values, so a zeroing reset alone
    // would get them wrong.
    g_setupMode = 1;
    g_hoverTraySlot = -1;
    g_pieceAnimState = ANIM_IDLE;
    for (int i = 0; i < 2; ++i)
        g_animFromRow[i] = g_animToRow[i] = g_battlePlayerRow[i] = g_battleOpponentRow[i] = 0;
    g_dropRow = g_dropCol = 0;
    g_showBattlePlayer = g_showBattleOpponent = 0;
}
