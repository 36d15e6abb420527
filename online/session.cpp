/*
 * Implements the online session's transitions as writes to the shared atomics, each called from
 * wherever its event happens. Workers pass the generation they started under, and IsCurrent checks
 * make the worker of an abandoned search do nothing. OwnMoveSent raises g_ownMoveApplying until
 * OwnMoveJudged, which holds back both a departure read meanwhile and OnlineGameOver's cut of the
 * connection. A departure is told once: OpponentLeft and AccountDialogClosed both go through
 * TellOpponentLeftOnce.
 */
#include "online/session.h"

#include "online/game_client.h"
#include "online/notice.h"
#include "online/online_state.h"
#include "online/server_connection.h"
#include "platform/process.h"
#include "platform/threads.h"
#include "rules/board.h"
#include "rules/rules_host.h"
#include "scene/frame_state.h"

namespace {

constexpr int PING_AT_ONCE = 100;
constexpr int OWN_MOVE_VERDICT_WAIT_MS = 5000;

bool BothNamed()
{
    return !ReadSharedText(g_ownName).IsEmpty() && !IsGuestName(ReadSharedText(g_opponentName));
}

// The departure told: the report, the notice, then the tick's turn.
// g_opponentLeft is 2 while the notice is shown (the board takes no click),
// 1 once it is closed.
void TellOpponentLeft()
{
    // Once the rules have ended the game, nothing is reported or shown and g_opponentLeft keeps
    // its value, so the tick takes no departure.
    if (g_gameOver.load() == 1) return;
    g_opponentLeft = 2;
    if (BothNamed()) AfxBeginThread(ReportOwnWinThread, nullptr);
    ShowWorkerNotice(OpponentLeftText(g_workerLanguage));
    g_opponentLeft = 1;
}

// Exactly one of the departure and the dialog's close tells it.
void TellOpponentLeftOnce()
{
    // The exchange clears the held-back flag, so when a departure and a dialog's close race, only
    // the call that takes the 1 tells it.
    if (g_accountDialogClosed.load() == 1 && g_opponentLeftInDialog.exchange(0) == 1) TellOpponentLeft();
}

}  // namespace

void StartSearch()
{
    ServerBannerOff(0);
    g_setupMode = 0;  // the setup choice will be offered
    g_waitingForOpponent = 0;
    // The stop flag goes up before the socket is cut, so a receive that then fails reads it as a
    // stop and ends quietly instead of reporting the opponent gone.
    g_stopMoveReceive = 1;
    CloseServerSocket();  // a game connection still open belongs to the game left
    g_serverStatus = 2;
    WriteSharedText(g_onlineCountText, "0");
    g_serverStatusRetried = 0;
    g_opponentLeft = 0;
    g_opponentLeftInDialog = 0;
    g_searchFailed = 0;
    g_matchPending = 0;
    g_onlineTurn = 0;
    g_onlineGame = 1;
    g_matchState = 0;
}

void RequestMatch()
{
    g_opponentMoveReady = 0;
    CloseServerSocket();  // the match thread opens a connection of its own
    g_matchPending = 1;
    g_autoRelogin = 1;
}

// g_matchState becomes 2 last, so a reader that sees 2 already finds the turn and the generation
// stored.
void Paired(int turn, int generation)
{
    g_waitingForOpponent = 0;
    g_onlineTurn = turn;
    g_opponentSetupGeneration = generation;
    g_matchState = 2;
}

void SearchFailed(int generation, bool socketMade, const ConnectionRef& own)
{
    if (!IsCurrent(generation) || g_onlineGame.load() == 0) return;
    g_onlineGame = 0;
    g_matchPending = 0;
    g_onlineTurn = 0;
    g_waitingForOpponent = 0;
    g_redrawRequested = 1;
    DropOwnConnection(own);
    if (socketMade)
        ShowWorkerNotice(ConnectionProblemText(g_workerLanguage));
    else
        ShowErrorBox("Ошибка создания сокета.");
    // Checked again after the notice, so a search started or left while it was shown gets no
    // failure flag.
    if (IsCurrent(generation)) g_searchFailed = 1;
}

void OpponentSetupShown()
{
    g_matchPending = 0;
}

// Each square is written as the decimal of its value less one, one digit for squares 1 to 10:
// (1,2,10,4) gives "0193".
CString MoveMessageFor(int fromX, int fromY, int toX, int toY)
{
    CString message;
    for (int value : {fromX, fromY, toX, toY}) {
        CString digit;
        digit.Format("%i", value - 1);
        message += digit;
    }
    return message;
}

// The move text is stored before g_moveSendPending goes up. g_ownMoveApplying stays 1 until
// OwnMoveJudged; meanwhile OpponentLeft waits and OnlineGameOver leaves the connection open.
void OwnMoveSent(int fromX, int fromY, int toX, int toY)
{
    g_onlineTurn = 2;
    g_sentMove[0] = fromX;
    g_sentMove[1] = fromY;
    g_sentMove[2] = toX;
    g_sentMove[3] = toY;
    WriteSharedText(g_moveMessage, MoveMessageFor(fromX, fromY, toX, toY));
    g_moveSendPending = 1;
    g_ownMoveApplying = 1;
}

void OwnMoveJudged()
{
    g_ownMoveApplying = 0;
}

void OpponentMoveApplied()
{
    g_onlineTurn = 1;
}

void OpponentLeft(const GameLink& link, OpponentLeaving why)
{
    // A worker waits for the verdict on the player's own last move, so a
    // winner by that move never takes the loser's report for a departure.
    if (why == OpponentLeaving::Left) {
        // Waits at most 5000 ms in 10 ms sleeps. The generation is checked afterwards because a
        // leave or a new search during the wait makes this worker stale.
        for (int waited = 0; g_ownMoveApplying.load() == 1 && waited < OWN_MOVE_VERDICT_WAIT_MS; waited += 10)
            Sleep(10);
        if (!IsCurrent(link.generation)) return;
    }
    g_onlineGame = 0;
    g_matchPending = 0;
    DropOwnConnection(link.connection);
    g_opponentLeftInDialog = 1;
    TellOpponentLeftOnce();
}

void OpponentMoveReceived(const int move[4])
{
    // The move is stored before the ready flag, so the tick never sees the flag with only part of
    // a move.
    for (int i = 0; i < 4; ++i) g_opponentMove[i] = move[i];
    g_opponentMoveReady = 1;
}

bool TakeToldDeparture()
{
    // Only the value 1 is taken; while the notice is still shown the value is 2 and stays.
    int told = 1;
    return g_opponentLeft.compare_exchange_strong(told, 0);
}

bool ComputerTakesOver()
{
    return g_onlineTurn.exchange(0) == 2;
}

bool TakeSearchFailure()
{
    return g_searchFailed.exchange(0) == 1;
}

bool OnlineGameOver(int loser)
{
    // Read before anything is cleared; while the own move is still on its way, the connection is
    // left open for the sending worker.
    const bool ownMoveOnItsWay = g_ownMoveApplying.load() == 1;
    g_onlineTurn = 0;
    g_onlineGame = 0;
    g_matchPending = 0;
    if (!ownMoveOnItsWay) EndGameConnection();
    return loser == 1 && BothNamed();
}

void AccountDialogOpened()
{
    g_accountDialogClosed = 0;
}

void AccountDialogClosed(bool leaving)
{
    // The held-back departure is dropped before the closed flag goes up, so TellOpponentLeftOnce
    // finds nothing to tell.
    if (leaving) g_opponentLeftInDialog = 0;
    g_accountDialogClosed = 1;
    TellOpponentLeftOnce();
}

void LeaveOnlineSession()
{
    g_opponentLeftInDialog = 0;
    ServerBannerOff(PING_AT_ONCE);
    g_waitingForOpponent = 0;
    g_stopMoveReceive = 1;
    g_onlineGame = 0;
    g_matchState = 0;
    g_matchPending = 0;
    g_onlineTurn = 0;
    g_searchFailed = 0;
    g_opponentLeft = 0;
    CloseServerSocket();
}

void LeaveOnlineGame()
{
    LeaveOnlineSession();
    g_setupMode = 0;
    g_rulesHost.renderFrame();
    NewGame();
    g_rulesHost.renderFrame();
}

void ServerBannerOff(int pollTicks)
{
    g_serverReachable = 0;
    g_blinkStep = 0;
    g_onlineBannerOn = 0;
    g_pollTicks = pollTicks;
}

// g_onlineGeneration is not in the list, so it keeps its value here.
void ResetOnlineState()
{
    CloseServerSocket();
    for (std::atomic<int>* flag : {&g_onlineGame, &g_matchPending, &g_matchState, &g_onlineTurn,
                                   &g_waitingForOpponent, &g_opponentMoveReady, &g_opponentLeft,
                                   &g_opponentLeftInDialog, &g_searchFailed, &g_opponentSetupGeneration,
                                   &g_stopMoveReceive, &g_redrawRequested, &g_serverStatusDone,
                                   &g_serverStatusRetried, &g_onlineCount, &g_serverReachable, &g_blinkStep,
                                   &g_workerLanguage, &g_moveSendPending, &g_ownMoveApplying})
        *flag = 0;
    for (std::atomic<int>& value : g_opponentMove) value = 0;
    for (int& rank : g_opponentSetup) rank = 0;
    for (int& value : g_sentMove) value = 0;
    g_autoRelogin = 1;
    g_accountDialogClosed = 1;
    g_serverStatus = 2;
    g_newGameGoesOnline = g_onlineBannerOn = g_pollTicks = 0;
    std::lock_guard<std::mutex> lock(g_sharedTextMutex);
    g_serverIp = "127.0.0.1";
    g_serverAddr = {};
    g_credentials = g_machineId = g_setupMessage = g_matchReply = g_ownName = g_netMessage = g_moveMessage = "";
    g_opponentName = "(гость)";
    g_onlineCountText = "0";
}
