/*
 * Helpers for online tests that run against a test game server. ResetOnlineSearch puts the online
 * globals where the online button and the end of setup leave them, and it keeps the server
 * address. UseServer and PairMovingFirst mark a baseline of threads and descriptors.
 * Leftovers::ExpectNone later checks that no threads or descriptors remain beyond that baseline.
 * SendOwnMove sends a move through the send thread and returns whatever the raw peer then
 * receives.
 */
#include "online_client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "notice_recorder.h"
#include "online/game_client.h"
#include "online/online_state.h"
#include "online/session.h"
#include "raw_client.h"
#include "rules/board.h"

const std::string kConnectionProblem = "Problem in connection with the server. Try again later.";
const std::string kOpponentLeft = "Opponent out of the game. Game goes against the computer.";

void ResetOnlineSearch()
{
    RecordNotices();
    const CString server = ReadSharedText(g_serverIp);  // the test's server stays
    // The address is read before the reset and written back after it, so the reset cannot lose it.
    ResetOnlineState();
    WriteSharedText(g_serverIp, server);
    g_gameOver = 0;
    // As the online button and the end of the setup leave them.
    g_onlineGame = 1;
    g_matchPending = 1;
    g_stopMoveReceive = 1;
    g_workerLanguage = 2;
    WriteSharedText(g_machineId, "qwe");
    WriteSharedText(g_setupMessage, CString(StandardSetupMessage()));
    WriteSharedText(g_ownName, "");
    WriteSharedText(g_opponentName, "(guest)");
}

void Leftovers::Mark()
{
    std::thread([] {}).join();  // a sanitizer's helper thread starts with the first thread
    // The baseline is taken after the helper thread exists, so ExpectNone does not count that
    // thread as a leftover.
    m_threads = ThreadCount();
    m_descriptors = OpenDescriptorCount();
}

void Leftovers::ExpectNone(int closedSinceMark) const
{
    // Descriptors the test closed since Mark lower the limit. For example, with 10 open at Mark
    // and 2 closed since, at most 8 may stay open.
    const int descriptors = m_descriptors - closedSinceMark;
    // WaitUntil gives worker threads time to finish. The streamed count shows the value on
    // failure.
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() <= m_threads; })) << ThreadCount();
    EXPECT_TRUE(WaitUntil([&] { return OpenDescriptorCount() <= descriptors; }))
        << OpenDescriptorCount() << " > " << descriptors;
}

bool UseServer(const TestGameServer& server, Leftovers& leftovers)
{
    if (!server.Started()) return false;
    WriteSharedText(g_serverIp, CString(server.Address()));
    // Marking after the address is written means only threads and descriptors opened later count
    // as leftovers.
    leftovers.Mark();
    return true;
}

int PairMovingFirst(const TestGameServer& server, Leftovers& leftovers, const std::string& credentials,
                    std::string* pairing)
{
    const int peer = QueuedPeer(server.Address(), credentials);
    if (peer < 0) return -1;
    // Marking after the peer is queued puts the peer's own descriptor in the baseline.
    leftovers.Mark();
    // Success needs the thread to start and both g_matchState and g_onlineTurn to reach the values
    // tested. Otherwise the peer is closed and -1 is returned, so the caller owns no socket.
    if (AfxBeginThread(MatchRequestThread, nullptr) == nullptr ||
        !WaitUntil([] { return g_matchState.load() == 3 && g_onlineTurn.load() == 1; })) {
        close(peer);
        return -1;
    }
    // The first message the peer receives after pairing goes to *pairing when asked. The caller
    // owns the returned descriptor.
    const std::string reply = RawReceive(peer);
    if (pairing) *pairing = reply;
    return peer;
}

std::string SendOwnMove(int peer, const std::string& move)
{
    WriteSharedText(g_moveMessage, CString(move));
    // The turn is set before the send thread starts. "<no thread>" stands in for a reply when the
    // thread fails to start.
    g_onlineTurn = 2;
    if (AfxBeginThread(SendMoveThread, nullptr) == nullptr) return "<no thread>";
    return RawReceive(peer);
}

void ExpectOpponentLeftNotice()
{
    EXPECT_TRUE(WaitUntil([] { return g_opponentLeft.load() == 1; }));
    // Exactly one notice must be recorded, and it must be the opponent-left text.
    EXPECT_EQ(Notices(), std::vector<std::string>{kOpponentLeft});
}
