// velmonar-server checked with plain sockets on loopback, so a lenient server
// cannot hide a client fault: each exchange, the pitfalls around the pairing,
// the limits and deadlines (small values set by options), the winner
// reports, a restart, and damaged input.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "raw_client.h"
#include "test_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const std::string NUL(1, '\0');

std::string Exchange(const std::string& address, const std::string& request)
{
    const int fd = RawConnect(address);
    if (fd < 0) return "<no connection>";
    RawSend(fd, request);
    std::string reply = RawReceive(fd);
    // One exchange per connection: the server ends it gracefully.
    const std::string after = RawReceive(fd);
    if (!after.empty()) reply += "|then:" + after;
    close(fd);
    return reply;
}

// A connection to the server from the loopback address source.
int ConnectFrom(const std::string& source, const std::string& address)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = inet_addr(source.c_str());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(10002);
    to.sin_addr.s_addr = inet_addr(address.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string Report(const std::string& name)
{
    std::string report(22, '\0');
    report[0] = ')';
    report.replace(1, name.size(), name);
    return report;
}

// The account list the operator's command prints.
std::string AccountList(const TestGameServer& server)
{
    std::string out;
    FILE* p = popen((std::string(VELMONAR_SERVER_PROGRAM) + " --database " + server.Database() + " accounts list").c_str(),
                    "r");
    if (!p) return "<no command>";
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
    return out;
}

// The wins the account list shows for name, -1 when it is not listed.
int Wins(const TestGameServer& server, const std::string& name)
{
    const std::string list = AccountList(server);
    for (size_t at = 0; at < list.size();) {
        const size_t end = list.find('\n', at);
        const std::string line = list.substr(at, end - at);
        char listed[64];
        int wins = 0;
        if (std::sscanf(line.c_str(), "%63s %d", listed, &wins) == 2 && name == listed) return wins;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return -1;
}

// Two players paired: the first waited (name a), the second moves first.
struct Game {
    int waiting = -1, first = -1;
    std::string toWaiting, toFirst;
    void Close()
    {
        if (waiting >= 0) close(waiting);
        if (first >= 0) close(first);
        waiting = first = -1;
    }
};

Game PlayPair(const std::string& address, const std::string& waitingCredentials, const std::string& firstCredentials)
{
    Game g;
    g.waiting = QueuedPeer(address, waitingCredentials);
    g.first = RawConnect(address);
    RawSend(g.first, firstCredentials + "qwe" + StandardSetupMessage());
    g.toFirst = RawReceive(g.first);
    g.toWaiting = RawReceive(g.waiting);
    return g;
}

TEST(GameServerExchanges, OneShotRequestsGetOneReplyAndAGracefulEnd)
{
    TestGameServer server({"--account", "anna:secret"}, ServerProgram::Real);
    ASSERT_TRUE(server.Started());
    const std::string& at = server.Address();
    EXPECT_EQ(Exchange(at, std::string("&\0", 2)), std::string("&\0", 2));
    EXPECT_EQ(Exchange(at, "*"), "0");
    EXPECT_EQ(Exchange(at, "%anna+secret"), "-" + NUL);
    EXPECT_EQ(Exchange(at, "%anna+wrong"), "x" + NUL);
    EXPECT_EQ(Exchange(at, "%nobody+secret"), "x" + NUL);
    EXPECT_EQ(Exchange(at, "%annasecret"), "x" + NUL);
    EXPECT_EQ(Exchange(at, "+boris+pw+b@example.org"), "+" + NUL);
    EXPECT_EQ(Exchange(at, "+anna+pw+a@example.org"), "-" + NUL);
    EXPECT_EQ(Exchange(at, "+ANNA+pw+a@example.org"), "-" + NUL);  // one name, whatever its letter case
    EXPECT_EQ(Exchange(at, "%boris+pw"), "-" + NUL);                // registered accounts log in
    // What the registration dialog would never send is refused.
    EXPECT_EQ(Exchange(at, "+" + std::string(21, 'n') + "+pw+n@example.org"), "-" + NUL);
    EXPECT_EQ(Exchange(at, "+carl+p w+c@example.org"), "-" + NUL);
    EXPECT_EQ(Exchange(at, "+carl+pw+nowhere"), "-" + NUL);
    EXPECT_EQ(Exchange(at, "+carl+pw"), "-" + NUL);
    EXPECT_EQ(Exchange(at, "%carl+pw"), "x" + NUL);
    // A winner report gets no reply at all, only the end.
    EXPECT_EQ(Exchange(at, Report("anna")), "");
    EXPECT_TRUE(server.WaitFor("REPORT anna ignored"));  // no game was played
    // A log-in in two sends is one log-in.
    const int fd = RawConnect(at);
    RawSend(fd, "%ann");
    std::this_thread::sleep_for(milliseconds(10));
    RawSend(fd, "a+secret");
    EXPECT_EQ(RawReceive(fd), "-" + NUL);
    close(fd);
}

TEST(GameServerExchanges, PairingLayoutMovesAndTheLeaving)
{
    TestGameServer server({"--account", "anna:secret", "--match-timeout", "0.3"}, ServerProgram::Real);
    ASSERT_TRUE(server.Started());
    const std::string setup = StandardSetupMessage();
    ASSERT_EQ(setup.size(), 83u);

    // Malformed or never whole: "?" and never paired, the connection kept.
    const int bad = RawConnect(server.Address());
    RawSend(bad, "-qwe!$!");
    EXPECT_EQ(RawReceive(bad, 4000), "?");
    const int noNul = RawConnect(server.Address());
    RawSend(noNul, "-qwe" + setup.substr(0, 40) + NUL + setup.substr(41));
    EXPECT_EQ(RawReceive(noNul, 4000), "?");

    const int first = RawConnect(server.Address());
    RawSend(first, "anna+secret-qwe" + setup);
    EXPECT_EQ(RawReceive(first), "?");
    const auto queuedAt = Clock::now();
    const std::string other = OtherSetupMessage();
    // The request of the second in two sends.
    const int second = RawConnect(server.Address());
    RawSend(second, "-qwe" + other.substr(0, 30));
    std::this_thread::sleep_for(milliseconds(20));
    RawSend(second, other.substr(30));
    const std::string toSecond = RawReceive(second);
    const std::string toFirst = RawReceive(first);
    // 200 ms after the last byte to the waiting side, less what "?" took to arrive.
    EXPECT_GE(Clock::now() - queuedAt, milliseconds(180));
    // Byte 83 is no NUL (the client reads the reply as text), the name follows at 84.
    EXPECT_EQ(toSecond, setup + " anna" + NUL);
    EXPECT_EQ(toFirst, other + " " + NUL);
    EXPECT_EQ(RawReceive(bad, 300), "<timeout>");  // the malformed ones stay unpaired
    EXPECT_EQ(RawReceive(noNul, 10), "<timeout>");
    EXPECT_TRUE(server.WaitFor("PAIRED anna (guest) first (guest)"));
    EXPECT_EQ(Exchange(server.Address(), "*"), "2");

    // Moves are relayed byte for byte, a move sent in parts as one.
    RawSend(second, "0312");
    EXPECT_EQ(RawReceive(first), "0312");
    RawSend(first, "9");
    RawSend(first, "876");
    EXPECT_EQ(RawReceiveAll(second, 4), "9876");

    // One side ends: the other gets "rrrr", then a graceful end, no reset.
    close(second);
    EXPECT_EQ(RawReceiveAll(first, 4), "rrrr");
    EXPECT_EQ(RawReceive(first), "");
    close(first);
    close(bad);
    close(noNul);
    EXPECT_EQ(server.Count("PAIRED"), 1);
    EXPECT_TRUE(WaitUntil([&] { return Exchange(server.Address(), "*") == "0"; }, 2000));
}

// Nothing the client reads with one wide receive comes too close to the
// next thing: the keep-alives, "?" and the pairing; none on a paired game.
TEST(GameServerExchanges, KeepAlivesOnlyWhileQueuedAndNeverTooCloseToThePairing)
{
    TestGameServer server({"--keep-alive", "0.1"}, ServerProgram::Real);
    ASSERT_TRUE(server.Started());
    const int waiting = QueuedPeer(server.Address());
    ASSERT_GE(waiting, 0);
    // Keep-alives come apart, each "&" alone.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RawReceive(waiting, 1000), "&");
    auto lastKeepAlive = Clock::now();
    const int first = RawConnect(server.Address());
    RawSend(first, "-qwe" + StandardSetupMessage());
    EXPECT_EQ(RawReceive(first), OtherSetupMessage() + " " + NUL);
    // The first mover moves at once: its move still comes apart from the pairing.
    RawSend(first, "1234");
    std::string pairing;
    while ((pairing = RawReceive(waiting)) == "&") lastKeepAlive = Clock::now();
    EXPECT_GE(Clock::now() - lastKeepAlive, milliseconds(180));
    EXPECT_EQ(pairing, StandardSetupMessage() + " " + NUL);
    const auto pairedAt = Clock::now();
    EXPECT_EQ(RawReceive(waiting), "1234");
    EXPECT_GE(Clock::now() - pairedAt, milliseconds(150));
    // No keep-alive on a paired connection.
    EXPECT_EQ(RawReceive(waiting, 400), "<timeout>");
    EXPECT_EQ(RawReceive(first, 10), "<timeout>");
    // A move that is not four digits ends the game as a leave.
    RawSend(waiting, "12a4");
    EXPECT_EQ(RawReceiveAll(first, 4), "rrrr");
    EXPECT_EQ(RawReceive(first), "");
    close(first);
    close(waiting);
}

TEST(GameServerLimits, DeadlinesEndSilentPartialAndIdleConnections)
{
    TestGameServer server({"--exchange-timeout", "0.3", "--match-timeout", "0.3", "--idle-game-timeout", "0.6"},
                          ServerProgram::Real);
    ASSERT_TRUE(server.Started());
    // A connection that says nothing, or half a report, is closed.
    for (const std::string& said : {std::string(), std::string(")an")}) {
        const int fd = RawConnect(server.Address());
        if (!said.empty()) RawSend(fd, said);
        const auto start = Clock::now();
        EXPECT_EQ(RawReceive(fd, 3000), "");
        EXPECT_GE(Clock::now() - start, milliseconds(250));
        EXPECT_LT(Clock::now() - start, milliseconds(2000));
        close(fd);
    }
    // A game whose moves stop: both get "rrrr" once the idle time passed
    // since the last move, then the end.
    Game g = PlayPair(server.Address(), "-", "-");
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(milliseconds(350));
        RawSend(i % 2 ? g.waiting : g.first, "1111");
        EXPECT_EQ(RawReceive(i % 2 ? g.first : g.waiting), "1111");
    }
    const auto lastMove = Clock::now();
    EXPECT_EQ(RawReceiveAll(g.first, 4, 3000), "rrrr");
    EXPECT_EQ(RawReceiveAll(g.waiting, 4, 3000), "rrrr");
    EXPECT_GE(Clock::now() - lastMove, milliseconds(500));
    EXPECT_EQ(RawReceive(g.first), "");
    EXPECT_TRUE(server.WaitFor("END idle"));
    g.Close();
    // A request that does not stop growing is cut off.
    const int big = RawConnect(server.Address());
    RawSend(big, "%" + std::string(600, 'a'));
    const std::string cut = RawReceive(big);
    EXPECT_TRUE(cut.empty() || cut == "<error>") << cut;  // closed, maybe with a reset, and no reply
    close(big);
}

TEST(GameServerLimits, ConnectionsLogInsAndRegistrationsAreBounded)
{
    TestGameServer server({"--account", "anna:pw", "--max-per-address", "2", "--max-connections", "3",
                           "--auth-rate", "3", "--open-registration", "off"},
                          ServerProgram::Real);
    ASSERT_TRUE(server.Started());
    const std::string& at = server.Address();
    // Two from one address; the third is closed at once; another address still gets in.
    const int a = ConnectFrom("127.0.0.21", at), b = ConnectFrom("127.0.0.21", at);
    const int c = ConnectFrom("127.0.0.21", at);
    EXPECT_EQ(RawReceive(c, 2000), "");
    const int d = ConnectFrom("127.0.0.22", at);
    RawSend(d, "*");
    EXPECT_EQ(RawReceive(d), "0");
    // Three at once in all.
    const int e = ConnectFrom("127.0.0.23", at);
    EXPECT_EQ(RawReceive(e, 2000), "");
    for (int fd : {a, b, c, d, e}) close(fd);
    EXPECT_TRUE(server.WaitFor("REFUSED address-limit 127.0.0.21"));
    EXPECT_TRUE(server.WaitFor("REFUSED connection-limit"));

    // Three log-ins a minute from one address; the fourth is refused even
    // with the right password, and logged; another address is not affected.
    const auto logIn = [&](const std::string& from, const std::string& request) {
        std::string reply;
        EXPECT_TRUE(WaitUntil([&] {
            const int fd = ConnectFrom(from, at);
            if (fd < 0) return false;
            RawSend(fd, request);
            reply = RawReceive(fd);
            close(fd);
            return !reply.empty() && reply[0] != '<';  // not refused while the closes above are under way
        }, 3000));
        return reply;
    };
    EXPECT_EQ(logIn("127.0.0.31", "%anna+bad"), "x" + NUL);
    EXPECT_EQ(logIn("127.0.0.31", "%anna+pw"), "-" + NUL);
    EXPECT_EQ(logIn("127.0.0.31", "%anna+bad"), "x" + NUL);
    EXPECT_EQ(logIn("127.0.0.31", "%anna+pw"), "x" + NUL);
    EXPECT_TRUE(server.WaitFor("LOGIN anna refused rate 127.0.0.31"));
    EXPECT_EQ(logIn("127.0.0.32", "%anna+pw"), "-" + NUL);
    // Registration closed by the operator.
    EXPECT_EQ(logIn("127.0.0.33", "+carl+pw+c@example.org"), "-" + NUL);
    EXPECT_TRUE(server.WaitFor("REGISTER carl closed"));
}

// Winner reports: counted once per game, only for one of its two names,
// from one of its two addresses, and only for a while after its end.
TEST(GameServerReports, AWinIsCountedOncePerGameForOneOfItsPlayers)
{
    TestGameServer server({"--account", "anna:pw", "--account", "boris:pw", "--account", "carl:pw",
                           "--report-window", "1.5"},
                          ServerProgram::Real);
    ASSERT_TRUE(server.Started());
    const std::string& at = server.Address();
    Game g = PlayPair(at, "anna+pw-", "boris+pw-");
    EXPECT_EQ(g.toFirst.substr(83), " anna" + NUL);
    EXPECT_EQ(g.toWaiting.substr(83), " boris" + NUL);
    g.Close();
    EXPECT_EQ(Exchange(at, Report("carl")), "");  // not one of the game's players
    EXPECT_TRUE(server.WaitFor("REPORT carl ignored"));
    const int stranger = ConnectFrom("127.0.0.41", at);  // not from a player's address
    RawSend(stranger, Report("boris"));
    EXPECT_EQ(RawReceive(stranger), "");
    close(stranger);
    EXPECT_TRUE(server.WaitFor("REPORT boris ignored"));
    EXPECT_EQ(Exchange(at, Report("boris")), "");
    EXPECT_TRUE(server.WaitFor("REPORT boris counted"));
    // Both clients may report, and contradict each other: the first counts.
    EXPECT_EQ(Exchange(at, Report("anna")), "");
    EXPECT_TRUE(server.WaitFor("REPORT anna duplicate"));
    // A report after the window is ignored; a guest's game counts for nobody.
    Game late = PlayPair(at, "anna+pw-", "-");
    late.Close();
    std::this_thread::sleep_for(milliseconds(2000));
    EXPECT_EQ(Exchange(at, Report("anna")), "");
    EXPECT_TRUE(server.WaitFor("REPORT anna ignored"));
    EXPECT_EQ(Exchange(at, Report("-")), "");
    EXPECT_TRUE(server.WaitFor("REPORT - ignored"));
    EXPECT_EQ(Wins(server, "boris"), 1);
    EXPECT_EQ(Wins(server, "anna"), 0);
    EXPECT_EQ(Wins(server, "carl"), 0);
}

// SIGTERM: players of a running game get "rrrr", exit status 0; accounts
// and wins survive a restart; passwords are kept only as salted hashes.
TEST(GameServerStore, ATerminatedServerKeepsAccountsAndWinsAcrossARestart)
{
    TestGameServer server({"--account", "anna:pw4anna", "--account", "boris:pw"}, ServerProgram::Real);
    ASSERT_TRUE(server.Started());
    Game done = PlayPair(server.Address(), "anna+pw4anna-", "boris+pw-");
    done.Close();
    EXPECT_EQ(Exchange(server.Address(), Report("anna")), "");
    ASSERT_TRUE(server.WaitFor("REPORT anna counted"));
    Game running = PlayPair(server.Address(), "-", "-");
    const int queued = QueuedPeer(server.Address());
    EXPECT_EQ(server.Terminate(), 0);
    EXPECT_EQ(RawReceiveAll(running.first, 4), "rrrr");
    EXPECT_EQ(RawReceiveAll(running.waiting, 4), "rrrr");
    EXPECT_EQ(RawReceive(queued), "");
    running.Close();
    close(queued);

    // The database holds the hash, never the password itself.
    FILE* db = std::fopen(server.Database().c_str(), "rb");
    ASSERT_NE(db, nullptr);
    std::string bytes;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, db)) > 0;) bytes.append(buffer, got);
    std::fclose(db);
    EXPECT_EQ(bytes.find("pw4anna"), std::string::npos);
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);

    ASSERT_TRUE(server.Restart());
    EXPECT_EQ(Exchange(server.Address(), "%anna+pw4anna"), "-" + NUL);
    EXPECT_EQ(Exchange(server.Address(), "+boris+pw+b@example.org"), "-" + NUL);
    EXPECT_EQ(Wins(server, "anna"), 1);
    EXPECT_EQ(Wins(server, "boris"), 0);
}

TEST(GameServerStore, TheOperatorListsRemovesAndResetsAccounts)
{
    TestGameServer server({"--account", "anna:old", "--account", "boris:pw"}, ServerProgram::Real);
    ASSERT_TRUE(server.Started());
    const std::string program = std::string(VELMONAR_SERVER_PROGRAM) + " --database " + server.Database();
    EXPECT_NE(AccountList(server).find("test@example.org"), std::string::npos);
    EXPECT_EQ(std::system(("echo new1 | " + program + " accounts reset-password anna >/dev/null").c_str()), 0);
    EXPECT_NE(std::system(("echo 'not ok' | " + program + " accounts reset-password anna 2>/dev/null").c_str()), 0);
    EXPECT_EQ(std::system((program + " accounts remove boris >/dev/null").c_str()), 0);
    EXPECT_NE(std::system((program + " accounts remove nobody 2>/dev/null").c_str()), 0);
    EXPECT_EQ(Wins(server, "boris"), -1);
    // The running server sees the changes.
    EXPECT_EQ(Exchange(server.Address(), "%anna+new1"), "-" + NUL);
    EXPECT_EQ(Exchange(server.Address(), "%boris+pw"), "x" + NUL);
}

TEST(GameServerProgram, OptionsVersionAndTheDefaultDatabase)
{
    const std::string program = VELMONAR_SERVER_PROGRAM;
    FILE* p = popen((program + " --version").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(std::string(line), std::string("velmonar-server ") + VELMONAR_VERSION + "\n");
    EXPECT_EQ(std::system((program + " --help >/dev/null").c_str()), 0);
    EXPECT_EQ(WEXITSTATUS(std::system((program + " --port 0 2>/dev/null").c_str())), 2);
    EXPECT_EQ(WEXITSTATUS(std::system((program + " --no-such-option 1 2>/dev/null").c_str())), 2);
    // Under systemd the database goes to the state folder it gives.
    char folder[] = "/tmp/velmonar-state-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    EXPECT_EQ(std::system(("STATE_DIRECTORY=" + std::string(folder) + " " + program + " accounts list >/dev/null").c_str()), 0);
    const std::string db = std::string(folder) + "/accounts.sqlite";
    EXPECT_EQ(access(db.c_str(), F_OK), 0);
    for (const char* end : {"", "-wal", "-shm"}) unlink((db + end).c_str());
    // By hand, for a new user: every missing folder down to the state folder is made.
    EXPECT_EQ(std::system(("env -u XDG_STATE_HOME HOME=" + std::string(folder) + " " + program + " accounts list").c_str()), 0);
    const std::string state = std::string(folder) + "/.local/state/velmonar-server";
    EXPECT_EQ(access((state + "/accounts.sqlite").c_str(), F_OK), 0);
    for (const char* end : {"", "-wal", "-shm"}) unlink((state + "/accounts.sqlite" + end).c_str());
    for (const std::string& f : {state, std::string(folder) + "/.local/state", std::string(folder) + "/.local"})
        rmdir(f.c_str());
    rmdir(folder);
}

// Damaged and hostile requests end their own connections only: the server
// keeps serving everybody else.
TEST(GameServerInput, RandomAndHostileBytesNeverStopTheServer)
{
    TestGameServer server({"--exchange-timeout", "0.2", "--match-timeout", "0.2"}, ServerProgram::Real);
    ASSERT_TRUE(server.Started());
    const int waiting = QueuedPeer(server.Address());
    ASSERT_GE(waiting, 0);
    std::mt19937 random(29);
    const std::string starts = "&*%+)-aZ9!\x7f";
    for (int i = 0; i < 150; ++i) {
        const int fd = RawConnect(server.Address());
        ASSERT_GE(fd, 0);
        std::string bytes(1 + random() % 300, '\0');
        for (char& c : bytes) c = static_cast<char>(random() % 256);
        bytes[0] = starts[random() % starts.size()];
        RawSend(fd, bytes);
        if (i % 3 == 0) {
            // An abrupt close (a reset) in the middle of it.
            linger l{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        }
        close(fd);
    }
    // The queued player is still there, and is paired with a guest.
    const int first = RawConnect(server.Address());
    RawSend(first, "-qwe" + StandardSetupMessage());
    EXPECT_EQ(RawReceive(first), OtherSetupMessage() + " " + NUL);
    EXPECT_EQ(RawReceive(waiting), StandardSetupMessage() + " " + NUL);
    EXPECT_EQ(Exchange(server.Address(), std::string("&\0", 2)), std::string("&\0", 2));

    // A name that holds line breaks forges no line of the log.
    Exchange(server.Address(), "%an\nINFO FORGED 1.2.3.4+pw" + NUL);
    EXPECT_EQ(Exchange(server.Address(), "*"), "2");
    EXPECT_EQ(server.Count("FORGED"), 0);

    // A player who floods moves at a peer that reads none of them is let go
    // before the queue for that peer grows without end.
    timeval limit{10, 0};
    setsockopt(first, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    std::string moves;
    for (int i = 0; i < 16384; ++i) moves += "0000";
    for (size_t sent = 0; sent < (size_t{32} << 20) && server.Count("FLOOD") == 0;) {
        const ssize_t n = ::send(first, moves.data(), moves.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    EXPECT_TRUE(server.WaitFor("FLOOD", 1, milliseconds(5000)));
    EXPECT_TRUE(WaitUntil([&] { return Exchange(server.Address(), "*") == "0"; }, 5000));
    close(first);
    close(waiting);
}

}  // namespace
