/*
 * Defines the game-flow flags with their start values; ResetGameFlowState restores exactly those
 * values.
 */
#include "app/game_state.h"

int g_textWindowOpener = 0;
int g_mouseHeld = 0;

int g_dragKnob[4] = {0, 0, 0, 0};
int g_dragScrollThumb = 0;

int g_pollSuspended = 1;

void ResetGameFlowState()
{
    g_textWindowOpener = g_mouseHeld = 0;
    for (int& knob : g_dragKnob) knob = 0;
    g_dragScrollThumb = 0;
    g_pollSuspended = 1;
}
