/*
 * Records what the game flow draws, plays, waits for and starts as one list of events, each
 * stamped by a fake clock, by putting recording hooks into the rules' host table and the flow
 * hooks. InstallFlowRecorder must run first, or frames and sounds never reach the list;
 * StartFlowGame then resets the module state and empties the list, so each case begins from
 * nothing. FlowNames and Frames are filtered copies of that shared list.
 */
#include "tests/app/flow_recorder.h"

#include "app/flow_hooks.h"
#include "app/game_state.h"
#include "app/host_tables.h"
#include "interface/interface_state.h"
#include "online/online_state.h"
#include "online/session.h"
#include "platform/program_folder.h"
#include "rules/board.h"
#include "rules/live_options.h"
#include "rules/rules_host.h"
#include "rules/search.h"
#include "scene/board_drawing.h"
#include "scene/frame_state.h"
#include "tests/support/board_fixture.h"

namespace {

std::vector<FlowEvent> g_events;
// Each tick reading adds 5 ms and each sleep adds its length: from 100000, a tick then a 1000 ms
// sleep leaves 101005.
DWORD g_now = 100000;

void Frame()
{
    // Copies the animation and setup state as it is at drawing time, so a test can check what each
    // frame showed.
    FlowEvent& e = AddFlowEvent("frame");
    e.animState = g_pieceAnimState;
    e.animOffset = g_animOffset;
    e.showPlayer = g_showBattlePlayer;
    e.showOpponent = g_showBattleOpponent;
    e.drop[0] = g_dropRow;
    e.drop[1] = g_dropCol;
    e.setupPhase = g_setupPhase;
    e.setupMode = g_setupMode;
}

BOOL Sound(const char* path, void*, DWORD)
{
    const std::string file = path;
    // Keeps only the part after the last slash; with no slash, rfind gives npos and npos + 1 wraps
    // to 0, so the whole path is kept.
    AddFlowEvent(file.substr(file.rfind('/') + 1));
    return TRUE;
}

}  // namespace

FlowEvent& AddFlowEvent(const std::string& name)
{
    g_events.push_back(FlowEvent{});
    g_events.back().name = name;
    g_events.back().clock = g_now;
    // The reference holds only until the next push_back, which may reallocate the vector.
    return g_events.back();
}

std::vector<FlowEvent>& FlowEvents() { return g_events; }

std::vector<std::string> FlowNames()
{
    std::vector<std::string> names;
    for (const FlowEvent& e : g_events) names.push_back(e.name);
    return names;
}

std::vector<FlowEvent> Frames()
{
    std::vector<FlowEvent> frames;
    for (const FlowEvent& e : g_events)
        if (e.name == "frame") frames.push_back(e);
    return frames;
}

void InstallFlowRecorder()
{
    InstallHostTables();
    g_rulesHost.renderFrame = Frame;
    g_rulesHost.playSound = Sound;
    g_flowHooks.tick = [] { return g_now += 5; };
    g_flowHooks.sleep = [](DWORD ms) {
        AddFlowEvent("sleep " + std::to_string(ms));
        g_now += ms;
    };
    g_flowHooks.renderFrame = Frame;
    g_flowHooks.playSound = Sound;
    g_flowHooks.pickUnderMouse = [] { AddFlowEvent("pick"); };
    g_flowHooks.beginThread = [](AFX_THREADPROC fn, LPVOID) -> CWinThread* {
        AddFlowEvent("thread").thread = fn;
        // Every start gets this same object back; the thread function is recorded but never run.
        static CWinThread started;
        return &started;
    };
    g_flowHooks.buildPieceTextures = [](int) { AddFlowEvent("pieceTextures"); };
    g_flowHooks.rebuildPanelTextures = [](int) { AddFlowEvent("panelTextures"); };
    // A folder that does not exist, so nothing can be read from it, such as saved setups.
    g_appDir = "/nonexistent-velmonar";
    ClearFlowEvents();
}

void ClearFlowEvents() { g_events.clear(); }

void StartFlowGame()
{
    ResetBoardState();
    ResetSearchState();
    ResetLiveOptions();
    ResetFrameState();
    ResetInterfaceState();
    ResetGameFlowState();
    ResetOnlineState();
    StartPlayPosition();
    g_setupMode = 1;
    for (int& flag : g_panelVisible) flag = 0;
    g_sceneReady = 1;
    g_fadeInProgress = 0;
    g_animationsOn = 1;
    g_hoverTraySlot = -1;
    ClearFlowEvents();
}

void PutPiece(int x, int y, int owner, int rank)
{
    g_cellOwner[x][y] = owner;
    g_cellRank[x][y] = rank;
}
