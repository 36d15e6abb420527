// The online session's transitions: the one place that writes the flags of
// online/online_state.h's session and link groups. Each is called from
// wherever the event happens (a menu click, the end of the setup, a worker,
// the tick, a dialog's close); "i" marks the interface thread, "w" a worker.
#pragma once

#include "online/server_connection.h"

// (i) The online button: any game connection cut, the banner off, the
// server's status asked afresh, the session begun (the setup choice comes).
// The caller starts ServerStatusThread and a new game.
void StartSearch();

// (i) The player's army stands: the match request may go out (the caller
// starts MatchRequestThread).
void RequestMatch();

// (w) The pairing reply is in: whose turn it is (1 the player moves first,
// 2 the opponent) and the search it belongs to.
void Paired(int turn, int generation);

// (w) The match request failed (or the server ended the queue): the one
// notice, then the tick goes on against the computer (g_searchFailed).
// socketMade false: no socket could be made at all (an error box instead).
void SearchFailed(int generation, bool socketMade, const ConnectionRef& own);

// (i) The opponent's setup is on the board: play begins.
void OpponentSetupShown();

// The wire text of a move: its four squares, each less one, as digits.
CString MoveMessageFor(int fromX, int fromY, int toX, int toY);

// (i) The player's own online move, handed to SendMoveThread (the caller
// starts it): the opponent's turn now.
void OwnMoveSent(int fromX, int fromY, int toX, int toY);

// (i) The player's own move is judged (OnlineGameOver first when it ended
// the game): an end of the connection read meanwhile may now be told.
void OwnMoveJudged();

// (i) The opponent's move is on the board: the player's turn.
void OpponentMoveApplied();

// Why the opponent is out of the game.
enum class OpponentLeaving {
    Left,          // (w) "rrrr", an end of the connection, a failed send
    MoveRefused,   // (i) a move the rules do not allow
};
// The opponent is out: the game goes on against the computer, which takes
// the opponent's turn over. link: the connection the worker read (the game
// link for the tick); a worker whose search is no longer current does nothing. Unless the game is over, the winner's report
// (both named), the notice "Opponent out of the game. ..." and then
// g_opponentLeft for the tick; while an account dialog is open all three
// wait for AccountDialogClosed.
void OpponentLeft(const GameLink& link, OpponentLeaving why);

// (w) A move came in on the game connection (turned to the local board).
void OpponentMoveReceived(const int move[4]);

// (i) The tick: true once a departure has been told (the notice closed),
// taken once.
bool TakeToldDeparture();
// (i) The tick, once the departure is told: true when the turn was the
// opponent's, which the computer now takes.
bool ComputerTakesOver();
// (i) The tick: true once after a failed search's notice.
bool TakeSearchFailure();

// (i) The game ended by the rules with loser (1 the player, 2 the
// opponent): the session ends, the game connection is cut unless the
// player's own last move is still on its way. True when the loser's side
// reports the winner (the player lost, both named): the caller starts
// ReportOpponentWinThread. The presentation is the caller's.
bool OnlineGameOver(int loser);

// (i) An account dialog opens; it closed: leaving true when the dialog's
// log-in leaves the online game (the held-back departure is then dropped),
// else a departure held back meanwhile is told now.
void AccountDialogOpened();
void AccountDialogClosed(bool leaving);

// (i) The one leave of the online game: every session flag cleared, the
// connection cut, the banner off and the next ping due at once.
void LeaveOnlineSession();

// (i) Leaves the online game for a new one: the session left, a redraw, a
// new game with the setup choice, a redraw.
void LeaveOnlineGame();

// (i) The online banner off (the ping results forgotten); pollTicks says
// when the next ping is due.
void ServerBannerOff(int pollTicks);

// Every value of online/online_state.h as at program start (the connection
// cut, the generation moved on); the tests' fixtures call it with no worker
// running.
void ResetOnlineState();
