/*
 * Defines the shared online state declared in online/online_state.h with its start values, and the
 * two helpers that read and write its texts under one mutex. The values given here are the ones
 * ResetOnlineState restores, for example g_serverStatus 2, g_autoRelogin 1 and
 * g_accountDialogClosed 1.
 */
#include "online/online_state.h"


// --- the session ---
std::atomic<int> g_onlineGame{0};
std::atomic<int> g_matchPending{0};
std::atomic<int> g_matchState{0};
std::atomic<int> g_onlineTurn{0};
std::atomic<int> g_waitingForOpponent{0};
std::atomic<int> g_opponentMove[4] = {{0}, {0}, {0}, {0}};
std::atomic<int> g_opponentMoveReady{0};
std::atomic<int> g_opponentLeft{0};
std::atomic<int> g_opponentLeftInDialog{0};
std::atomic<int> g_searchFailed{0};
std::atomic<int> g_autoRelogin{1};
int g_newGameGoesOnline = 0;
std::atomic<int> g_opponentSetupGeneration{0};
int g_opponentSetup[40] = {};

// --- the link ---
std::atomic<int> g_stopMoveReceive{0};
std::atomic<int> g_onlineGeneration{0};
std::atomic<int> g_serverSocket{-1};
const unsigned short g_serverPort = 10002;
CString g_serverIp = "127.0.0.1";
sockaddr_in g_serverAddr = {};

// --- the program's life ---
std::atomic<int> g_redrawRequested{0};
std::atomic<int> g_accountDialogClosed{1};
std::atomic<int> g_serverStatus{2};
std::atomic<int> g_serverStatusDone{0};
std::atomic<int> g_serverStatusRetried{0};
std::atomic<int> g_onlineCount{0};
std::atomic<int> g_serverReachable{0};
std::atomic<int> g_blinkStep{0};
int g_onlineBannerOn = 0;
int g_pollTicks = 0;
std::atomic<int> g_workerLanguage{0};

std::mutex g_sharedTextMutex;
CString g_credentials;
CString g_machineId;
CString g_setupMessage;
CString g_matchReply;
CString g_ownName;
CString g_opponentName = "(гость)";
CString g_onlineCountText = "0";
CString g_netMessage;

// Returns a CString by value made while the mutex is held, so the caller can keep using it after
// the lock is released even while a worker assigns the same text.
CString ReadSharedText(const CString& text)
{
    std::lock_guard<std::mutex> lock(g_sharedTextMutex);
    return text;
}

void WriteSharedText(CString& text, const CString& value)
{
    std::lock_guard<std::mutex> lock(g_sharedTextMutex);
    text = value;
}
