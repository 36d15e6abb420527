/*
 * Defines the shared interface values at their program-start state; ResetInterfaceState writes
 * that same state back into every one of them.
 */
#include "interface/interface_state.h"

int g_hoverId = 0;

int g_pieceScaleSliderPos[2] = {0, 0};
int g_reflectionSliderPos[2] = {0, 0};
int g_brightnessSliderPos[2] = {0, 0};
int g_colourEditValue[6] = {0, 0, 0, 0, 0, 0};
int g_colourEditSlot = 0;

double g_helpScroll = 0.0;
HelpScrollBar g_helpScrollBar = {0, 0, 0, 0, 0, 0, 0, 0, 0};

void ResetInterfaceState()
{
    g_hoverId = 0;
    // Both the shown and the confirmed knob offset of each of the three sliders return to 0.
    for (int i = 0; i < 2; ++i) g_pieceScaleSliderPos[i] = g_reflectionSliderPos[i] = g_brightnessSliderPos[i] = 0;
    for (int& value : g_colourEditValue) value = 0;
    g_colourEditSlot = 0;
    g_helpScroll = 0.0;
    g_helpScrollBar = HelpScrollBar{0, 0, 0, 0, 0, 0, 0, 0, 0};
}
