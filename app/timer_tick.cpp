// The 500 ms tick: where the network workers' results reach the game. Every
// flag is taken with exchange (or compare-exchange), so a set that lands
// while the tick acts is never lost, and a nested tick (under a notice) never
// repeats an action.
#include <cstdint>

#include "app/VelmonarDlg.h"
#include "app/board_clicks.h"
#include "app/setup_end.h"
#include "app/game_state.h"
#include "app/timer_tick.h"
#include "interface/interface_state.h"
#include "interface/online_panels.h"
#include "online/game_client.h"
#include "online/notice.h"
#include "online/online_state.h"
#include "online/session.h"
#include "online/web.h"
#include "platform/process.h"
#include "platform/program_folder.h"
#include "platform/sound.h"
#include "rules/battle.h"
#include "rules/board.h"
#include "rules/live_options.h"
#include "rules/move_gen.h"
#include "rules/rules_host.h"
#include "rules/search.h"

namespace {

const int PING_EVERY_TICKS = 100;
const int BLINK_STEPS = 7;

bool TrayEmpty()
{
    for (int count : g_trayCount)
        if (count != 0) return false;
    return true;
}

void Redraw()
{
    g_rulesHost.renderFrame();
}

bool Started(HINSTANCE result)
{
    return reinterpret_cast<std::intptr_t>(result) > 32;
}

// A newer version: the updater starts (or the product page opens) and the
// program ends without writing the options file.
void StartUpdate(CVelmonarDlg& dialog)
{
    const int language = g_language[0];
    ShowNotice(language == 1 ? "Обнаружена новая версия игры. Программа будет перезапущена."
                             : "A new version of the game. Program will be restarted");
    SetCurrentDirectoryA(g_appDir);
    if (!Started(ShellExecuteA(nullptr, "Open", "Update.exe", nullptr, "", SW_SHOWNORMAL))) {
        ShowNotice(language == 1 ? "Откроется страница с которой можно скачать новую версию."
                                 : "The page from which you can download the new version.");
        ShellExecuteA(nullptr, "Open", PRODUCT_PAGE_URL, nullptr, "", SW_SHOWNORMAL);
    }
    dialog.CDialog::OnCancel();
}

// False when the program ends.
bool TickWebResult(CVelmonarDlg& dialog)
{
    if (g_webNewsPending.load() != 1) return true;
    if (g_updateAvailable.exchange(0) == 1) {
        StartUpdate(dialog);
        return false;
    }
    if (g_webNewsPending.exchange(0) == 1) {
        BuildNewsBannerTextures();
        LayoutNewsBannerPanel();
        Redraw();
    }
    return true;
}

void ShowOpponentSetup()
{
    const int count = ++g_onlineCount;
    CString text;
    text.Format("%i", count);
    WriteSharedText(g_onlineCountText, text);
    BuildOnlineStatusTextures();
    LayoutOnlineStatusPanel();
    CopyOpponentSetupToBoard();
    PlaceOpponentPieces();
    Redraw();
    OpponentSetupShown();
    g_setupPhase = 0;
}

// The opponent's setup, once decoded: never behind an open account dialog.
void TickOpponentSetup()
{
    if (g_accountDialogClosed.load() == 1 && TakeDecodedSetup()) ShowOpponentSetup();
}

// False when the game ended (the tick returns). A move the opponent could
// not have made: the game goes on against the computer as if it had left.
bool ApplyOpponentMove()
{
    const int fromX = g_opponentMove[0], fromY = g_opponentMove[1];
    const int toX = g_opponentMove[2], toY = g_opponentMove[3];
    if (!OpponentMoveIsValid(fromX, fromY, toX, toY)) {
        OpponentLeft(CurrentGameLink(), OpponentLeaving::MoveRefused);
        return true;
    }
    ApplyMove(1, fromX, fromY, toX, toY);
    Redraw();
    OpponentMoveApplied();
    if (!JudgeEndOfGame(1, MOVER_JUDGED_FIRST)) return true;
    EndOnlineGame();
    ShowGameOver();
    return false;
}

// The four checks of a running online game; false when the tick returns.
bool TickOnlineGame()
{
    if (g_redrawRequested.exchange(0) == 1) Redraw();
    if (g_serverStatusDone.exchange(0) == 1) {
        BuildOnlineStatusTextures();
        LayoutOnlineStatusPanel();
        Redraw();
    }
    TickOpponentSetup();
    if (g_onlineTurn.load() == 2 && g_opponentMoveReady.exchange(0) == 1) return ApplyOpponentMove();
    return true;
}

// Without an online game: the army of an opponent who left right after the
// pairing, the opponent's leaving and a failed search (the game goes on
// against the computer), the pings and the banner; false when the tick returns.
bool TickServerPolling(CVelmonarDlg& dialog)
{
    TickOpponentSetup();
    const bool opponentLeft = TakeToldDeparture();
    if (g_redrawRequested.exchange(0) == 1 || opponentLeft) Redraw();
    // The computer takes over the side to move, at once when that was the opponent's.
    if (opponentLeft && ComputerTakesOver() && g_setupPhase == 0 && g_gameOver.load() == 0) ComputerTurn();
    // After a failed search the player's army stands: the computer sets up against it.
    if (TakeSearchFailure() && g_setupPhase == 1 && TrayEmpty()) FinishSetup();
    if (g_pollSuspended != 0) return true;
    if (g_pollTicks > PING_EVERY_TICKS && g_webFetchBusy.load() == 0) {
        g_pollTicks = 0;
        StartOnlineThread(ServerPingThread, &dialog);
    }
    g_pollTicks += 1;
    const int reachable = g_serverReachable.load();
    if (reachable == 0 && g_onlineBannerOn == 1) {
        g_onlineBannerOn = 0;
        Redraw();
        return false;
    }
    if (reachable == 1 && g_onlineBannerOn == 0) {
        g_onlineBannerOn = 1;
        g_blinkStep = 1;
        Redraw();
        return false;
    }
    return true;
}

void TickBlink()
{
    int step = g_blinkStep.load();
    if (step <= 0) return;
    const int next = step + 1 > BLINK_STEPS ? 0 : step + 1;
    g_blinkStep.compare_exchange_strong(step, next);  // a failed ping's clear wins
    Redraw();
}

}  // namespace

void CopyOpponentSetupToBoard()
{
    int i = 0;  // code order: the sender's x 1..10 outer, y 1..4 inner
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 4; ++y) g_cellRank[TurnedSquare(x)][TurnedSquare(y)] = g_opponentSetup[i++];
}

void CVelmonarDlg::OnTimer(UINT_PTR id)
{
    g_workerLanguage = g_language[0];
    if (!TickWebResult(*this)) return;
    if (g_onlineGame.load() == 1) {
        if (!TickOnlineGame()) return;
    } else if (!TickServerPolling(*this)) {
        return;
    }
    TickBlink();
    CDialog::OnTimer(id);
}
