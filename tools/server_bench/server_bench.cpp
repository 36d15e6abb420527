// Load benchmark of velmonar-server: starts the server on a loopback address
// and plays N simulated clients against it, speaking the game client's
// protocol: log-ins before the named players' match requests, match
// requests (each pair: one queued, one paired with it), games of moves at a
// player's pace, and beside them a lobby of clients that ping and ask the
// status at the game's rates. Prints the games held, pairings per second,
// move relay latency, the server's resident memory and processor use.
//
//   server_bench [--games N] [--lobby N] [--seconds S] [--think MIN MAX]
//                [--named FRACTION] [--server PROGRAM] [--address A]
//
// The benchmark raises its own file limit (the server inherits it); it never
// asks the server to.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifndef VELMONAR_SERVER_PROGRAM
// execl in StartServer does not search PATH, so this default name is looked up relative to the
// current directory unless --server gives a path.
#define VELMONAR_SERVER_PROGRAM "velmonar-server"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Seconds on the monotonic clock as a double; only differences between two calls mean anything.
double Now()
{
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

struct Options {
    int games = 5000;
    int lobby = 2000;          // clients outside a game: a ping every 50 s, a status query now and then
    double seconds = 30;       // the measured time with every game held
    double thinkMin = 1, thinkMax = 3;  // seconds between a move received and the answer
    double named = 0.1;        // share of players with an account (log-in first)
    std::string server = VELMONAR_SERVER_PROGRAM;
    std::string address = "127.77.0.1";
};

constexpr int SOURCES = 100;  // client source addresses 127.0.1.1 ...: enough ports for everybody
constexpr int ACCOUNTS = 20;
constexpr double PING_INTERVAL = 50.5;   // 101 ticks of 500 ms
constexpr double STATUS_INTERVAL = 120;  // a click on the online entry now and then

// Player connections stay open for a whole game; every other kind is a one-shot that sends one
// request and is judged by what it has received when the server closes it.
enum class Kind { Player, Login, Ping, Status, Register };
// A player connection goes Connecting, Waiting, then Queued when the server answers "?" before
// pairing, then Paired; Done marks a closed slot.
enum class State { Connecting, Waiting, Queued, Paired, Done };

// One slot of m_conns; epoll events carry the slot index, not the descriptor, and closed slots are
// reused through m_free.
struct Conn {
    int fd = -1;
    Kind kind = Kind::Player;
    State state = State::Connecting;
    // For Register connections this holds the account number; Ping and Status connections hold the
    // lobby client's number.
    int player = -1;  // the player's index (players), or the lobby client's
    // out holds request bytes not yet sent; in holds received bytes not yet parsed.
    std::string out, in;
};

struct Player {
    int id = 0;
    // Slot in m_conns of this player's game connection, or -1 when Connect failed.
    int conn = -1;
    // Index of the opponent in m_players, decoded from the pairing reply by IdOf; -1 until paired.
    int peer = -1;
    bool first = false;       // moves first
    bool named = false;
    bool paired = false;
    double moveSentAt = 0;    // when this player's last move went out
    double pairStart = 0;
};

struct Timer {
    double at;
    int what;   // >= 0: the player whose move is due; < 0: -(lobby client) - 1
    // Reversed order so that the std::greater priority queue keeps the earliest timer on top.
    bool operator>(const Timer& o) const { return at > o.at; }
};

class Bench {
public:
    // The fixed seed makes the choice of named players the same on every run, since those are the
    // first draws made.
    explicit Bench(const Options& o) : m_o(o), m_random(29) {}

    int Run();

private:
    int Connect(Kind kind, int player, const std::string& request);
    void OnReadable(int c);
    void OnWritable(int c);
    void Close(int c);
    void StartPlayer(int p);
    void OnPlayerData(int c);
    void SendMove(int p);
    std::string SetupOf(int id) const;
    static int IdOf(const std::string& reply);
    void Loop(double until, const std::function<bool()>& done);
    double Think() { return std::uniform_real_distribution<double>(m_o.thinkMin, m_o.thinkMax)(m_random); }
    bool StartServer();
    long ServerRssKb() const;
    double ServerCpuSeconds() const;

    Options m_o;
    std::mt19937 m_random;
    int m_epoll = -1;
    pid_t m_server = -1;
    std::vector<Conn> m_conns;
    // Slots closed by Close, handed out again by Connect before m_conns grows.
    std::vector<int> m_free;
    std::vector<Player> m_players;
    std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> m_timers;
    std::vector<double> m_latencies;
    std::vector<double> m_lags;  // how late this process's own timers fire: its share of a latency
    bool m_measuring = false;
    int m_paired = 0, m_queued = 0, m_gamesEnded = 0, m_refused = 0, m_oneShots = 0, m_oneShotFailures = 0;
    int m_nextSource = 0;
    long m_moves = 0;
};

// Encodes a player index in base 52 into the letters at positions 1, 3 and 5; for example 2705
// gives 'B', 'A', 'B' since 2705 = 1 + 52*0 + 2704*1. The largest index, 139999 for 70000 games,
// stays below 52^3 = 140608.
std::string Bench::SetupOf(int id) const
{
    static const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string s = "!";
    s += letters[id % 52];
    s += "!";
    s += letters[id / 52 % 52];
    s += "!";
    s += letters[id / 2704 % 52];
    s += "!";
    for (int i = 3; i < 38; ++i) s += "a!";
    return s + "bc!de!";
}

// Inverse of SetupOf's digit coding: 'A'..'Z' map to 0..25 and 'a'..'z' to 26..51, so "!B!A!B"
// yields 2705.
int Bench::IdOf(const std::string& reply)
{
    const auto index = [](char c) { return c >= 'a' ? c - 'a' + 26 : c - 'A'; };
    return index(reply[1]) + 52 * index(reply[3]) + 2704 * index(reply[5]);
}

// Opens a nonblocking connection to port 10002 and queues request as its first bytes; OnWritable
// sends them once the connect completes. Returns the slot, or -1 after counting a refusal.
int Bench::Connect(Kind kind, int player, const std::string& request)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        ++m_refused;
        return -1;
    }
    const int one = 1;
    // Leaves the port choice to connect, so the same local port can be reused towards the one
    // server address across the source addresses.
    setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &one, sizeof one);
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl((127u << 24) | (1u << 8) | static_cast<unsigned>(m_nextSource++ % SOURCES + 1));
    bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(10002);
    to.sin_addr.s_addr = inet_addr(m_o.address.c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
        close(fd);
        ++m_refused;
        return -1;
    }
    int c;
    if (!m_free.empty()) {
        c = m_free.back();
        m_free.pop_back();
    } else {
        c = static_cast<int>(m_conns.size());
        m_conns.emplace_back();
    }
    m_conns[c] = Conn{fd, kind, State::Connecting, player, request, ""};
    epoll_event e{};
    // EPOLLOUT signals the end of the nonblocking connect; OnWritable drops it once the request is
    // fully sent.
    e.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP;
    e.data.u32 = static_cast<uint32_t>(c);
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &e);
    return c;
}

void Bench::Close(int c)
{
    Conn& k = m_conns[c];
    if (k.fd < 0) return;
    close(k.fd);
    k.fd = -1;
    k.state = State::Done;
    m_free.push_back(c);
}

void Bench::OnWritable(int c)
{
    Conn& k = m_conns[c];
    // The first writable event settles the connect: SO_ERROR tells whether it succeeded.
    if (k.state == State::Connecting) {
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(k.fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) {
            ++m_refused;
            if (k.kind != Kind::Player) ++m_oneShotFailures;
            Close(c);
            return;
        }
        k.state = State::Waiting;
    }
    if (!k.out.empty()) {
        const ssize_t sent = send(k.fd, k.out.data(), k.out.size(), MSG_NOSIGNAL);
        // A partial send keeps the rest in out for the next writable event.
        if (sent > 0) k.out.erase(0, static_cast<size_t>(sent));
    }
    // Without removing EPOLLOUT the always-writable socket would wake every epoll_wait.
    if (k.out.empty()) {
        epoll_event e{};
        e.events = EPOLLIN | EPOLLRDHUP;
        e.data.u32 = static_cast<uint32_t>(c);
        epoll_ctl(m_epoll, EPOLL_CTL_MOD, k.fd, &e);
    }
}

void Bench::StartPlayer(int p)
{
    Player& pl = m_players[p];
    // Named players send "benchK+pwK-" with K = id % 20, so account K is shared by every id with
    // that remainder; others send "-".
    const std::string credentials =
        pl.named ? "bench" + std::to_string(pl.id % ACCOUNTS) + "+pw" + std::to_string(pl.id % ACCOUNTS) + "-" : "-";
    pl.pairStart = Now();
    pl.conn = Connect(Kind::Player, p, credentials + "qwerty" + SetupOf(pl.id));
    // The log-in is a separate one-shot connection, opened right after the match request.
    if (pl.named) Connect(Kind::Login, p, "%bench" + std::to_string(pl.id % ACCOUNTS) + "+pw" +
                                              std::to_string(pl.id % ACCOUNTS));
}

void Bench::SendMove(int p)
{
    Player& pl = m_players[p];
    // Timers of players whose connection closed or never paired fire harmlessly here.
    if (pl.conn < 0 || m_conns[pl.conn].state != State::Paired) return;
    char move[5];
    // snprintf needs five bytes for the NUL, but only the four digits are sent.
    std::snprintf(move, sizeof move, "%04d", static_cast<int>(m_random() % 10000));
    pl.moveSentAt = Now();
    send(m_conns[pl.conn].fd, move, 4, MSG_NOSIGNAL);
}

void Bench::OnPlayerData(int c)
{
    Conn& k = m_conns[c];
    Player& pl = m_players[k.player];
    if (k.state == State::Waiting || k.state == State::Queued) {
        // Keep-alives and "?" come alone; the pairing reply ends with a NUL after byte 84.
        while (!k.in.empty() && (k.in[0] == '?' || k.in[0] == '&')) {
            if (k.in[0] == '?' && k.state == State::Waiting) {
                k.state = State::Queued;
                ++m_queued;
            }
            k.in.erase(0, 1);
        }
        // The reply is complete only with at least 85 bytes and a NUL at index 84 or later; until
        // then the bytes wait for the next read.
        if (k.in.size() < 85 || k.in.find('\0', 84) == std::string::npos) return;
        // A player that never saw "?" was matched to someone already queued, and by the comment
        // above moves first.
        pl.first = k.state == State::Waiting;  // paired at once: the later requester moves first
        pl.peer = IdOf(k.in);
        pl.paired = true;
        k.state = State::Paired;
        k.in.clear();
        ++m_paired;
        if (pl.first) m_timers.push({Now() + Think(), k.player});
        return;
    }
    // Once paired, the stream is read in four-byte moves; a trailing partial move waits in in.
    while (k.in.size() >= 4) {
        const std::string move = k.in.substr(0, 4);
        k.in.erase(0, 4);
        if (move == "rrrr") {
            ++m_gamesEnded;
            Close(c);
            return;
        }
        const double now = Now();
        // Latency runs from the peer's send to this receipt, so it includes this process's own
        // timer and loop delay, measured apart in m_lags.
        if (m_measuring && pl.peer >= 0) m_latencies.push_back(now - m_players[pl.peer].moveSentAt);
        ++m_moves;
        // Every received move is answered after a think time, which keeps the game going until the
        // server ends it.
        m_timers.push({now + Think(), k.player});
    }
}

void Bench::OnReadable(int c)
{
    Conn& k = m_conns[c];
    char buffer[1024];
    for (;;) {
        // Reads until EAGAIN so that edge cases of several replies in one event are all buffered.
        const ssize_t got = recv(k.fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            k.in.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The end: a one-shot's normal end, or a player's game ended by the server.
        if (k.kind == Kind::Player) {
            // Bytes read in the same call as the end are not parsed; the game counts as ended only
            // if it had been paired.
            if (k.state == State::Paired) ++m_gamesEnded;
        } else {
            ++m_oneShots;
            const bool ok = (k.kind == Kind::Ping && k.in.size() >= 1 && k.in[0] == '&') ||
                            (k.kind == Kind::Status && !k.in.empty()) ||
                            (k.kind == Kind::Login && !k.in.empty() && k.in[0] == '-') ||
                            (k.kind == Kind::Register && !k.in.empty());
            if (!ok) ++m_oneShotFailures;
        }
        Close(c);
        return;
    }
    if (k.kind == Kind::Player) OnPlayerData(c);
}

void Bench::Loop(double until, const std::function<bool()>& done)
{
    epoll_event events[512];
    // Returns at the deadline or as soon as done reports true; done is checked between epoll
    // rounds.
    while (Now() < until && !(done && done())) {
        double wait = until - Now();
        // The wait stops at the earliest timer; truncated to whole milliseconds, a wait under 1 ms
        // becomes a nonblocking poll.
        if (!m_timers.empty()) wait = std::min(wait, m_timers.top().at - Now());
        const int n = epoll_wait(m_epoll, events, 512, std::max(0, static_cast<int>(wait * 1000)));
        for (int i = 0; i < n; ++i) {
            const int c = static_cast<int>(events[i].data.u32);
            // Skips slots closed by an earlier step.
            if (m_conns[c].fd < 0) continue;
            if (events[i].events & EPOLLOUT) OnWritable(c);
            // OnWritable may have closed the slot after a failed connect, hence the second
            // descriptor check.
            if (m_conns[c].fd >= 0 && (events[i].events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))) OnReadable(c);
        }
        const double now = Now();
        while (!m_timers.empty() && m_timers.top().at <= now) {
            const Timer t = m_timers.top();
            m_timers.pop();
            if (m_measuring) m_lags.push_back(now - t.at);
            if (t.what >= 0) {
                SendMove(t.what);
            } else {
                // A lobby client: a ping, now and then a status query, then its next turn.
                const int client = -t.what - 1;
                // 100 * 50.5 / 120 = 42.08 truncates to 42, so 42 % of pings also send a status
                // query, on average one per 120 s.
                if (m_random() % 100 < static_cast<unsigned>(100 * PING_INTERVAL / STATUS_INTERVAL))
                    Connect(Kind::Status, client, "*");
                // The ping request is two bytes, '&' and a NUL; a string literal alone would stop
                // at the NUL.
                Connect(Kind::Ping, client, std::string("&\0", 2));
                m_timers.push({now + PING_INTERVAL, t.what});
            }
        }
    }
}

bool Bench::StartServer()
{
    char folder[] = "/tmp/velmonar-server-bench-XXXXXX";
    if (!mkdtemp(folder)) return false;
    // Database and log live in a new folder, so every run starts with no accounts.
    const std::string db = std::string(folder) + "/accounts.sqlite";
    const std::string log = std::string(folder) + "/server.log";
    m_server = fork();
    if (m_server == 0) {
        // Server output goes to the log file, keeping the benchmark's standard output to its own
        // figures.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(out, 2);
        // The very high limits keep the server's per-connection and log-in rate limits from
        // refusing the benchmark's load.
        execl(m_o.server.c_str(), m_o.server.c_str(), "--address", m_o.address.c_str(), "--database", db.c_str(),
              "--log-level", "warning", "--max-connections", "1000000", "--max-per-address", "100000",
              "--auth-rate", "1000000", static_cast<char*>(nullptr));
        // Exit status 127 marks a failed exec.
        _exit(127);
    }
    // Up to 100 blocking connect attempts 50 ms apart, about 5 s, before giving up.
    for (int i = 0; i < 100; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(10002);
        to.sin_addr.s_addr = inet_addr(m_o.address.c_str());
        const bool up = connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
        close(fd);
        if (up) {
            std::printf("server_log %s\n", log.c_str());
            return true;
        }
        usleep(50000);
    }
    return false;
}

long Bench::ServerRssKb() const
{
    std::ifstream in("/proc/" + std::to_string(m_server) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

double Bench::ServerCpuSeconds() const
{
    std::ifstream in("/proc/" + std::to_string(m_server) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name field may contain spaces or parentheses, so parsing starts after the last ')';
    // skipping ") " makes the first field read field 3.
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        // Fields 14 and 15 are user and system time in clock ticks.
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) {
            stime = std::atol(field.c_str());
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int Bench::Run()
{
    // Descriptors for every connection of this side (the server, a child, inherits the limit).
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Defaults give 2*5000 + 2000 + 1000 = 13000: two connections per game, one per lobby client,
    // and room for one-shots.
    const rlim_t wanted = static_cast<rlim_t>(2 * m_o.games + m_o.lobby + 1000);
    if (files.rlim_cur < wanted) {
        rlimit raised{std::max(wanted, files.rlim_cur), std::max(wanted, files.rlim_max)};
        if (setrlimit(RLIMIT_NOFILE, &raised) != 0) {
            // An unprivileged process cannot raise the hard limit, so the fallback takes the soft
            // limit up to the hard one.
            raised = {files.rlim_max, files.rlim_max};
            setrlimit(RLIMIT_NOFILE, &raised);
        }
    }
    getrlimit(RLIMIT_NOFILE, &files);
    std::printf("file_limit %llu\n", static_cast<unsigned long long>(files.rlim_cur));
    // A write to a socket the server has closed must not kill the benchmark; sends also pass
    // MSG_NOSIGNAL.
    signal(SIGPIPE, SIG_IGN);
    m_epoll = epoll_create1(0);
    if (!StartServer()) {
        std::printf("error the server did not start\n");
        return 1;
    }
    // Measured before any client connects.
    const long idleRss = ServerRssKb();

    // The accounts the named players use.
    for (int a = 0; a < ACCOUNTS; ++a)
        Connect(Kind::Register, a, "+bench" + std::to_string(a) + "+pw" + std::to_string(a) + "+b@example.org");
    // Up to 30 s for the 20 registrations; m_oneShots counts only these here, as no other one-shot
    // exists yet.
    Loop(Now() + 30, [&] { return m_oneShots >= ACCOUNTS; });

    // Pairing: players come in pairs, a few hundred requests under way at once.
    const int players = 2 * m_o.games;
    m_players.resize(static_cast<size_t>(players));
    for (int p = 0; p < players; ++p) {
        m_players[p].id = p;
        // With named 0.1 the draw is below 100 of 1000, so about one player in ten logs in.
        m_players[p].named = (m_random() % 1000) < static_cast<unsigned>(m_o.named * 1000);
    }
    const double rampStart = Now();
    const double cpuRampStart = ServerCpuSeconds();
    int started = 0;
    // m_paired counts player connections, two per game; the ramp stops at all paired or after 120
    // s.
    while (m_paired < players && Now() - rampStart < 120) {
        while (started < players && started - m_paired < 400) StartPlayer(started++);
        Loop(Now() + 0.05, nullptr);
    }
    const double rampSeconds = Now() - rampStart;
    const double rampCpu = ServerCpuSeconds() - cpuRampStart;

    // The lobby, its first pings spread over one interval.
    for (int l = 0; l < m_o.lobby; ++l)
        m_timers.push({Now() + PING_INTERVAL * (l + 0.5) / std::max(1, m_o.lobby), -l - 1});

    // A few seconds for the games to reach their pace, then the measured time.
    Loop(Now() + std::min(5.0, m_o.thinkMax + 1), nullptr);
    m_measuring = true;
    const long movesBefore = m_moves;
    const double cpuStart = ServerCpuSeconds();
    const double start = Now();
    long peakRss = 0;
    // One-second slices so that RSS is sampled about once a second for the peak.
    for (double next = start; Now() < start + m_o.seconds; next += 1) {
        Loop(std::min(next + 1, start + m_o.seconds), nullptr);
        peakRss = std::max(peakRss, ServerRssKb());
    }
    const double measured = Now() - start;
    const double cpu = ServerCpuSeconds() - cpuStart;
    m_measuring = false;
    int held = 0;
    // Only paired player connections still open count; each game has two.
    for (const Conn& k : m_conns)
        if (k.fd >= 0 && k.kind == Kind::Player && k.state == State::Paired) ++held;

    std::sort(m_latencies.begin(), m_latencies.end());
    std::sort(m_lags.begin(), m_lags.end());
    const auto pctOf = [](const std::vector<double>& v, double q) {
        // Picks index q * (n - 1), truncated, in milliseconds: with 1001 values q = 0.99 gives
        // index 990 and q = 1.0 the largest.
        return v.empty() ? 0.0 : 1000 * v[static_cast<size_t>(q * (v.size() - 1))];
    };
    const auto pct = [&](double q) { return pctOf(m_latencies, q); };
    std::printf("games_requested %d\n", m_o.games);
    std::printf("games_held %d\n", held / 2);
    std::printf("connections_held %d\n", held);
    std::printf("pairings %d\n", m_paired / 2);
    std::printf("pairing_s %.2f\n", rampSeconds);
    std::printf("pairings_per_s %.0f\n", m_paired / 2 / rampSeconds);
    std::printf("pairing_cpu_percent %.0f\n", 100 * rampCpu / rampSeconds);
    std::printf("moves_relayed %ld\n", m_moves - movesBefore);
    std::printf("moves_per_s %.0f\n", (m_moves - movesBefore) / measured);
    std::printf("move_latency_p50_ms %.3f\n", pct(0.5));
    std::printf("move_latency_p99_ms %.3f\n", pct(0.99));
    std::printf("move_latency_max_ms %.3f\n", pct(1.0));
    std::printf("bench_timer_lag_p99_ms %.3f\n", pctOf(m_lags, 0.99));
    std::printf("one_shot_exchanges %d\n", m_oneShots);
    std::printf("one_shot_failures %d\n", m_oneShotFailures);
    std::printf("refused_connections %d\n", m_refused);
    std::printf("games_ended_early %d\n", m_gamesEnded);
    std::printf("server_idle_rss_mb %.1f\n", idleRss / 1024.0);
    std::printf("server_rss_mb %.1f\n", peakRss / 1024.0);
    std::printf("server_cpu_percent %.1f\n", 100 * cpu / measured);

    // The end: SIGTERM, every player told, exit status 0.
    kill(m_server, SIGTERM);
    const double stopAt = Now();
    // For up to 3 s events are still served, so closes and "rrrr" from the stopping server reach
    // m_gamesEnded, while waitpid polls without blocking.
    Loop(Now() + 3, [&] {
        int status = 0;
        if (waitpid(m_server, &status, WNOHANG) != m_server) return false;
        std::printf("server_exit %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        std::printf("server_stop_s %.2f\n", Now() - stopAt);
        m_server = -1;
        return true;
    });
    if (m_server > 0) {
        kill(m_server, SIGKILL);
        waitpid(m_server, nullptr, 0);
        std::printf("server_exit killed\n");
    }
    // The running total, including games that ended before the stop.
    std::printf("games_told_at_stop %d\n", m_gamesEnded);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A missing value yields an empty string, which atoi and atof turn into 0.
        const auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--games") o.games = std::atoi(next().c_str());
        else if (a == "--lobby") o.lobby = std::atoi(next().c_str());
        else if (a == "--seconds") o.seconds = std::atof(next().c_str());
        else if (a == "--think") {
            o.thinkMin = std::atof(next().c_str());
            o.thinkMax = std::atof(next().c_str());
        } else if (a == "--named") o.named = std::atof(next().c_str());
        else if (a == "--server") o.server = next();
        else if (a == "--address") o.address = next();
        else {
            std::fprintf(stderr,
                         "usage: server_bench [--games N] [--lobby N] [--seconds S] [--think MIN MAX] "
                         "[--named FRACTION] [--server PROGRAM] [--address A]\n");
            return 2;
        }
    }
    // Only these values are checked; the 70000 cap keeps every player index within SetupOf's three
    // base-52 digits.
    if (o.games < 1 || o.games > 70000 || o.thinkMin <= 0 || o.thinkMax < o.thinkMin) {
        std::fprintf(stderr, "server_bench: bad values\n");
        return 2;
    }
    Bench bench(o);
    return bench.Run();
}
