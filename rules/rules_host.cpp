/*
 * Gives every host entry a do-nothing default, installed at start-up and again by ResetRulesHost;
 * the defaults are listed in RulesHost's field order.
 */
#include "rules/rules_host.h"

namespace {

void NoSetupEnd() {}
void NoPlacement(int, int) {}
void NoMoveResult(int, int, int, int, int, int) {}
void NoFrame() {}
BOOL NoSound(const char*, void*, DWORD) { return FALSE; }
void NoGameOverPanel() {}
void NoEndGame() {}

RulesHost DefaultRulesHost()
{
    return RulesHost{NoSetupEnd, NoPlacement, NoMoveResult, NoFrame, NoSound, NoGameOverPanel, NoEndGame};
}

}  // namespace

RulesHost g_rulesHost = DefaultRulesHost();

void ResetRulesHost()
{
    g_rulesHost = DefaultRulesHost();
}
