// The state of the online session, shared between the interface thread and
// the network workers: every flag an atomic, every shared text guarded by one
// mutex (writers assign under it, readers copy under it). It is grouped by
// how long it lasts; only the named transitions of online/session.h write the
// flags of the session and of its connection.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/sockets.h"
#include "platform/strings.h"

// === The session: from the start of a search to the end of the online game ===
// Set by StartSearch; wiped by LeaveOnlineSession (every way of leaving)
// and, for the game itself, by OnlineGameOver and OpponentLeft.
extern std::atomic<int> g_onlineGame;         // 1 from the online search to the end of the online game
extern std::atomic<int> g_matchPending;       // 1 from the match request until the opponent's setup shows
extern std::atomic<int> g_matchState;         // 0 idle, 2 reply received, 3 decoded
// 0 none, 1 local player moves, 2 the opponent moves (and, once the opponent
// left on its turn, the computer, which takes that turn over).
extern std::atomic<int> g_onlineTurn;
extern std::atomic<int> g_waitingForOpponent; // 1 while the match request waits in the server's queue
extern std::atomic<int> g_opponentMove[4];    // from x, from y, to x, to y, turned to the local board
extern std::atomic<int> g_opponentMoveReady;  // 1 a received move waits (written after g_opponentMove)
extern std::atomic<int> g_opponentLeft;       // 1 the opponent left and was told: the tick's turn
// 1 the opponent left and nobody has told the player yet (an account dialog
// was open): the dialog's close tells it, or the leave drops it.
extern std::atomic<int> g_opponentLeftInDialog;
extern std::atomic<int> g_searchFailed;       // 1 the match request failed after its notice: the tick's turn
extern std::atomic<int> g_autoRelogin;        // 1 at start: the next match request logs in again
extern int g_newGameGoesOnline;               // 1 the new-game prompt came from the online banner
// The generation of the search whose pairing reply is being decoded, set
// before g_matchState becomes 2.
extern std::atomic<int> g_opponentSetupGeneration;
// The opponent's setup as decoded from a validated pairing reply, in code
// order (the sender's x 1..10 outer, y 1..4 inner). Written by the match
// thread before g_matchState becomes 3; read by the tick once it sees 3.
extern int g_opponentSetup[40];

// === The link: one connection to the game server ===
// Wiped whenever a connection is cut (CloseServerSocket, the workers' own ends).
extern std::atomic<int> g_stopMoveReceive;    // 1 tells the move-receiving thread to stop
// Moves on at every search start, match request and leave. A worker
// remembers the value it started under; once it has moved on, the worker
// clears no flag, closes nothing, shows nothing and reports nothing. Never
// goes back, not even in a reset.
extern std::atomic<int> g_onlineGeneration;
// The game-server connection, -1 when there is none. Only its owner closes a
// handle; everybody else shuts it down through CloseServerSocket.
extern std::atomic<int> g_serverSocket;
extern const unsigned short g_serverPort;  // 10002
extern CString g_serverIp;                 // "127.0.0.1" until the web documents bring another
extern sockaddr_in g_serverAddr;           // rebuilt before every connect (by the connecting worker)

// === The program's life: the server's status, the banner, the dialogs ===
// Written by the status and ping workers and the tick; only ResetOnlineState
// (online/session.h, for the tests' fixtures) wipes them.
extern std::atomic<int> g_redrawRequested;    // a worker asks the tick for a redraw
extern std::atomic<int> g_accountDialogClosed;   // 1 at start; 0 while an account dialog is open
extern std::atomic<int> g_serverStatus;       // 2 at start; 1 answered, 2 not reachable
extern std::atomic<int> g_serverStatusDone;   // 1 the status thread has finished
extern std::atomic<int> g_serverStatusRetried;  // 1 once the status thread used its retry
extern std::atomic<int> g_onlineCount;        // players in game, parsed from g_onlineCountText
extern std::atomic<int> g_serverReachable;    // 1 the last ping was echoed
extern std::atomic<int> g_blinkStep;          // online banner: 0 still, 1..7 blinking
extern int g_onlineBannerOn;                  // the online banner is shown (the tick's)
extern int g_pollTicks;                       // ticks since the last server ping (the tick's)
// The language of the notices, taken from the interface thread when it starts
// a worker (workers never read the live options).
extern std::atomic<int> g_workerLanguage;

// --- texts (every access under g_sharedTextMutex) ---
extern std::mutex g_sharedTextMutex;
extern CString g_credentials;      // program: "-" a guest, or name "+" password "-" after a re-login
extern CString g_machineId;        // program: the machine identity sent to the game server
extern CString g_setupMessage;     // session: the own setup string of the match request
extern CString g_matchReply;       // session: the reply to the match request
extern CString g_ownName;          // session: at most 21 characters; empty until the first match
extern CString g_opponentName;     // session: "(гость)" at start
extern CString g_onlineCountText;  // program: "0" at start: the status reply
extern CString g_netMessage;       // program: the last notice shown by a worker

// Copies a shared text under the mutex.
CString ReadSharedText(const CString& text);
// Assigns a shared text under the mutex.
void WriteSharedText(CString& text, const CString& value);
