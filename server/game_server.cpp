/*
 * Runs the game server on one io_context: each accepted socket becomes a Connection, a state
 * machine that reads a request, dispatches on its first byte and either answers once and closes or
 * carries a match request into the pairing queue. Log-ins, registrations and match credentials go
 * to GameServer, which runs the slow password hash on a one-thread pool and posts the verdict back
 * to the io_context, where server state is changed. Enqueue pairs a match request with the oldest
 * still-queued connection; the pair then relays four-byte moves until one side leaves, idles or
 * the server stops. A PairRecord shared by both players and m_records outlives the game so that a
 * later winner report can credit it.
 */
#include "server/game_server.h"

#include <algorithm>
#include <array>

#include "server/log.h"
#include "server/passwords.h"
#include "server/request.h"

namespace vserver {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// What a log-in or registration gathers after its first bytes: the client
// sends each in one send, which may still arrive in parts.
constexpr auto GATHER = std::chrono::milliseconds(50);
// Moves queued for a peer that reads nothing; a client reads each at once.
constexpr size_t MAX_UNSENT_MOVES = 256;

// Turns a fractional option in seconds into a clock duration, e.g. sendGapSeconds 0.2 becomes 200
// ms.
Clock::duration Seconds(double s)
{
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// The name as logged: an empty name, which guests and failed match log-ins have, shows as
// "(guest)".
std::string Shown(const std::string& name)
{
    return name.empty() ? "(guest)" : name;
}

}  // namespace

// A game that was paired: kept a while after its end for the winner reports.
struct PairRecord {
    std::string names[2];       // account names; empty for a guest
    std::string addresses[2];
    // Cleared by EndPair, which uses it to end each game, and drop its two players from the count,
    // once.
    bool active = true;
    // Set when a report's AddWin succeeded; later reports for the same game are then logged as
    // duplicates.
    bool counted = false;
    // Set by EndPair; PruneRecords drops inactive records whose end is older than the report
    // window.
    Clock::time_point ended;
};

// One client socket and its state machine. Its lifetime rests on the shared_ptr copies held by its
// pending reads, writes and timers (the server keeps only weak pointers), so it goes away once all
// of them have finished after Close.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Request: reading the first bytes; Gathering: waiting for the rest of a log-in or
    // registration, or for a credential check; Refused: answered "?" and left to wait; Closing:
    // replies draining or done, input ignored.
    enum class State { Request, Gathering, Queued, Paired, Refused, Closing };

    Connection(GameServer& server, tcp::socket socket, std::string address)
        : m_server(server), m_socket(std::move(socket)), m_address(std::move(address)),
          m_deadline(server.m_io), m_sendTimer(server.m_io), m_keepAlive(server.m_io), m_gather(server.m_io)
    {
    }

    // One deadline covers the whole first exchange; later steps replace it with their own.
    void Start()
    {
        SetDeadline(m_server.m_options.exchangeSeconds);
        Read();
    }

    const std::string& Address() const { return m_address; }
    State GetState() const { return m_state; }
    const std::string& Name() const { return m_name; }
    const std::string& Setup() const { return m_setup; }

    // Sends text. The client reads the replies up to its pairing with one
    // receive of up to 512 bytes, so whatever follows one of them ("?", a
    // keep-alive, the pairing reply: wide) waits until the gap has passed;
    // moves are read four bytes at a time and go at once.
    void Send(std::string text, bool wide = false)
    {
        // Text for a closed socket is dropped, so callbacks arriving after Close may call Send
        // without checks.
        if (!m_socket.is_open()) return;
        m_outbound.push_back({std::move(text), wide});
        Pump();
    }

    // Sends what is queued, then shuts the sending side and waits for the
    // peer to close (never a reset).
    void CloseAfterSending()
    {
        // Closing makes OnDeadline take its default branch, so a peer that never closes its side
        // is closed after exchangeSeconds.
        m_state = State::Closing;
        m_closeAfterSend = true;
        m_keepAlive.cancel();
        SetDeadline(m_server.m_options.exchangeSeconds);
        Pump();
    }

    void Close()
    {
        // Close may be reached from several paths (deadline, end of input, peer, shutdown); the
        // open check makes only the first one act.
        if (!m_socket.is_open()) return;
        asio::error_code ignored;
        m_socket.close(ignored);
        m_deadline.cancel();
        m_sendTimer.cancel();
        m_keepAlive.cancel();
        m_gather.cancel();
        // Unregistering first keeps the per-address and connection counts right even if the steps
        // below return early.
        m_server.Unregister(this);
        if (m_state == State::Queued) Log(Level::Info, "DROPPED " + Shown(m_name));
        if (m_state == State::Paired) {
            auto peer = m_peer.lock();
            m_state = State::Closing;
            // EndPair ignores an already ended record, so the player count drops once even when
            // both sides close.
            if (m_record) m_server.EndPair(*m_record, "LEFT " + Shown(m_name));
            // The peer gets "rrrr" and an orderly close only while it is still Paired; a peer
            // already closing is left alone.
            if (peer && peer->m_state == State::Paired) {
                peer->Send("rrrr");
                peer->CloseAfterSending();
            }
        }
        m_state = State::Closing;
    }

    // Queued: waits for a pairing, with keep-alives.
    void Queue(const std::string& name, const std::string& setup)
    {
        m_name = name;
        m_setup = setup;
        m_state = State::Queued;
        // A queued client has no deadline: it may wait without limit, kept alive by
        // ScheduleKeepAlive.
        m_deadline.cancel();
        Send("?", true);
        ScheduleKeepAlive();
    }

    void Paired(const std::shared_ptr<Connection>& peer, const std::shared_ptr<PairRecord>& record)
    {
        m_peer = peer;
        m_record = record;
        m_state = State::Paired;
        m_keepAlive.cancel();
        // Leftover request bytes must not be taken as the first move.
        m_input.clear();
        // The reply is the peer's setup, a space, the peer's account name and a NUL byte; for a
        // guest peer the name part is empty, giving setup + " " + NUL.
        Send(peer->m_setup + " " + peer->m_name + std::string(1, '\0'), true);
        SetDeadline(m_server.m_options.idleGameSeconds);
    }

    // The end of a game by the server (idle, shutdown): "rrrr", then the close.
    void EndGame()
    {
        if (m_state != State::Paired) return;
        Send("rrrr");
        CloseAfterSending();
    }

private:
    void SetDeadline(double seconds)
    {
        // expires_after cancels the wait already pending, whose handler then gets
        // operation_aborted and does nothing, so each call replaces the previous deadline.
        m_deadline.expires_after(Seconds(seconds));
        m_deadline.async_wait([self = shared_from_this()](const asio::error_code& e) {
            if (!e) self->OnDeadline();
        });
    }

    void OnDeadline()
    {
        switch (m_state) {
        case State::Paired: {
            Log(Level::Info, "IDLE " + Shown(m_name) + " " + m_address);
            auto peer = m_peer.lock();
            if (m_record) m_server.EndPair(*m_record, "END idle");
            m_state = State::Closing;  // so that the peer's end sends nothing back here
            if (peer) peer->EndGame();
            // Restored so that EndGame's Paired check passes for this side's own "rrrr" and close.
            m_state = State::Paired;
            EndGame();
            return;
        }
        // A Gathering connection still has the deadline from Start (a log-in or registration
        // waiting on its check) and falls to the default close; Refused closes after
        // idleGameSeconds.
        case State::Request:
            if (m_matchStarted) {
                // A match request that never came whole: answered as a malformed one.
                Log(Level::Warning, "MATCH incomplete from " + m_address);
                Refuse();
                return;
            }
            Log(Level::Info, std::string(m_input.empty() ? "TIMEOUT silent " : "TIMEOUT incomplete ") + m_address);
            break;
        default:
            break;
        }
        Close();
    }

    void Read()
    {
        // Only one read is outstanding at a time; the next is started only while the socket is
        // open, so Close ends the chain.
        auto self = shared_from_this();
        m_socket.async_read_some(asio::buffer(m_buffer), [self](const asio::error_code& e, std::size_t n) {
            if (e) {
                if (e != asio::error::operation_aborted) {
                    Log(Level::Debug, "END of connection " + self->m_address + ": " + e.message());
                    self->OnEnd();
                }
                return;
            }
            self->OnData(std::string_view(self->m_buffer.data(), n));
            if (self->m_socket.is_open()) self->Read();
        });
    }

    // The peer closed (or the connection broke).
    void OnEnd()
    {
        // A report that arrives whole is answered in OnRequest; here the client closed before
        // REPORT_LENGTH bytes came.
        if (m_state == State::Request && !m_input.empty() && m_input[0] == ')') {
            // A report shorter than its 22 bytes: what came is the report.
            m_server.Report(m_address, ParseReport(m_input));
        }
        Close();
    }

    void OnData(std::string_view data)
    {
        switch (m_state) {
        case State::Request:
        case State::Gathering:
            // The cap holds only while a request is built; in a game OnMoves consumes input four
            // bytes at a time, leaving at most three.
            if (m_input.size() + data.size() > MAX_REQUEST) {
                Log(Level::Warning, "OVERSIZED request from " + m_address);
                Close();
                return;
            }
            m_input.append(data);
            // While Gathering, bytes are only collected; the gather timer decides when the request
            // is parsed.
            if (m_state == State::Request) OnRequest();
            return;
        case State::Paired:
            m_input.append(data);
            OnMoves();
            return;
        case State::Queued:
            // A queued client sends nothing: this one does not speak the protocol.
            Log(Level::Warning, "UNEXPECTED bytes while queued from " + m_address);
            Close();
            return;
        case State::Refused:
        case State::Closing:
            return;  // read and dropped until the peer closes
        }
    }

    // Runs again each time bytes arrive in Request state, so kinds that need more bytes (report,
    // match) simply return until they have them.
    void OnRequest()
    {
        switch (KindOf(m_input[0])) {
        case RequestKind::Ping:
            Log(Level::Debug, "PING " + m_address);
            // The length argument keeps the trailing NUL in the two-byte reply.
            Reply(std::string("&\0", 2));
            return;
        case RequestKind::Status:
            Log(Level::Debug, "STATUS " + std::to_string(m_server.m_playersInGame));
            // Capped at two digits: 130 players in game are reported as "99".
            Reply(std::to_string(std::min(m_server.m_playersInGame, 99)));
            return;
        case RequestKind::Login:
        case RequestKind::Register:
            m_state = State::Gathering;
            // After the first bytes of a log-in or registration, the whole request is parsed
            // GATHER (50 ms) later.
            m_gather.expires_after(GATHER);
            m_gather.async_wait([self = shared_from_this()](const asio::error_code& e) {
                if (!e && self->m_state == State::Gathering) self->OnGathered();
            });
            return;
        case RequestKind::Report:
            // Shorter reports wait for more bytes or for the client's close, handled in OnEnd.
            if (m_input.size() >= REPORT_LENGTH) {
                m_server.Report(m_address, ParseReport(m_input));
                Reply("");
            }
            return;
        case RequestKind::Match:
            OnMatchBytes();
            return;
        case RequestKind::Unknown:
            Log(Level::Warning, "UNKNOWN request from " + m_address);
            Close();
            return;
        }
    }

    void OnGathered()
    {
        m_state = State::Request;
        // A request starting with '+' is a registration; any other that got here is parsed as a
        // log-in.
        if (m_input[0] == '+') {
            m_server.RegisterAccount(shared_from_this(), m_input);
            return;
        }
        Credentials credentials;
        if (!ParseLogin(m_input, credentials)) {
            Log(Level::Info, "LOGIN (malformed) refused " + m_address);
            Reply(std::string("x\0", 2));
            return;
        }
        // countAlways true: every log-in counts against the address's rate, even one remembered
        // from an earlier check.
        m_server.CheckCredentials(
            m_address, credentials.name, credentials.password, true,
            [self = shared_from_this(), name = credentials.name](GameServer::Check check, const std::string&) {
                // The client may have gone while the hash ran; then there is no one to answer.
                if (!self->m_socket.is_open()) return;
                const bool ok = check == GameServer::Check::Ok;
                Log(check == GameServer::Check::Limited ? Level::Warning : Level::Info,
                    "LOGIN " + name + (ok ? " ok " : check == GameServer::Check::Limited ? " refused rate " : " refused ") +
                        self->m_address);
                // Limited and Wrong both get "x\0"; only the log distinguishes them.
                self->Reply(std::string(ok ? "-\0" : "x\0", 2));
            });
    }

    // "?" and never paired: the client waits as if queued until its player
    // leaves (a close would make it send the same request again at once).
    void Refuse()
    {
        m_state = State::Refused;
        Send("?", true);
        // The Refused state ends after idleGameSeconds through OnDeadline's default branch.
        SetDeadline(m_server.m_options.idleGameSeconds);
    }

    void OnMatchBytes()
    {
        if (!m_matchStarted) {
            m_matchStarted = true;
            // From the first match bytes, the request must be complete within matchSeconds rather
            // than exchangeSeconds.
            SetDeadline(m_server.m_options.matchSeconds);
        }
        MatchRequest match;
        switch (ParseMatch(m_input, match)) {
        case MatchStatus::Incomplete:
            return;
        case MatchStatus::Malformed:
            // Answered as queued and never paired; the client waits until it leaves.
            Log(Level::Warning, "MATCH malformed from " + m_address);
            Refuse();
            return;
        case MatchStatus::Complete:
            break;
        }
        m_state = State::Gathering;  // nothing more is read into the request
        // No deadline while the credential check runs; Queue keeps it off.
        m_deadline.cancel();
        if (match.guest) {
            m_setup = match.setup;
            m_server.Enqueue(shared_from_this());
            return;
        }
        // countAlways false: a remembered log-in is not counted against the rate here.
        m_server.CheckCredentials(m_address, match.credentials.name, match.credentials.password, false,
                                  [self = shared_from_this(), setup = match.setup](GameServer::Check check,
                                                                                   const std::string& stored) {
                                      if (!self->m_socket.is_open()) return;
                                      // A wrong or rate-limited log-in does not refuse the match:
                                      // the player is queued as a guest with an empty name. On
                                      // success the stored spelling of the name is used.
                                      self->m_name = check == GameServer::Check::Ok ? stored : "";
                                      self->m_setup = setup;
                                      self->m_server.Enqueue(self);
                                  });
    }

    void OnMoves()
    {
        // Consumes whole moves only; e.g. 10 bytes relay two moves and keep 2. The state check
        // stops the loop once Close has run.
        while (m_input.size() >= 4 && m_state == State::Paired) {
            const std::string move = m_input.substr(0, 4);
            m_input.erase(0, 4);
            auto peer = m_peer.lock();
            if (!IsMove(move)) {
                Log(Level::Warning, "NONMOVE from " + Shown(m_name) + " " + m_address);
                // Close ends the pair record and sends "rrrr" to the peer.
                Close();  // the game ends as if this player left
                return;
            }
            Log(Level::Debug, "MOVE " + Shown(m_name) + " " + move);
            // Counts all text queued for the peer, not only moves; at 256 this player is closed.
            if (peer && peer->m_outbound.size() >= MAX_UNSENT_MOVES) {
                // The peer reads nothing while this side keeps sending: the
                // queue would grow without end. The game ends as if this player left.
                Log(Level::Warning, "FLOOD from " + Shown(m_name) + " " + m_address);
                Close();
                return;
            }
            if (peer && peer->m_state == State::Paired) {
                peer->Send(move);
                peer->SetDeadline(m_server.m_options.idleGameSeconds);
            }
            // Both deadlines are reset on each move, so idleGameSeconds counts from the last move
            // by either player.
            SetDeadline(m_server.m_options.idleGameSeconds);
        }
    }

    // A one-shot reply, then the orderly close.
    void Reply(const std::string& text)
    {
        // An empty text, as for an accepted report, sends nothing and only closes.
        if (!text.empty()) Send(text);
        CloseAfterSending();
    }

    void ScheduleKeepAlive()
    {
        // keepAliveSeconds of 0 or less turns keep-alives off.
        if (m_server.m_options.keepAliveSeconds <= 0) return;
        m_keepAlive.expires_after(Seconds(m_server.m_options.keepAliveSeconds));
        m_keepAlive.async_wait([self = shared_from_this()](const asio::error_code& e) {
            // The chain stops once the connection is paired, refused or closing; a cancel from
            // Paired or Close ends it too.
            if (e || self->m_state != State::Queued) return;
            Log(Level::Debug, "KEEPALIVE " + self->m_address);
            self->Send("&", true);
            self->ScheduleKeepAlive();
        });
    }

    void Pump()
    {
        // m_writing also stays set while the gap timer waits, so Send never starts a second write.
        if (m_writing || !m_socket.is_open()) return;
        if (m_outbound.empty()) {
            // The send side is shut once, after the last queued text has gone, so the client reads
            // everything before end of stream.
            if (m_closeAfterSend && !m_shutDown) {
                m_shutDown = true;
                asio::error_code ignored;
                m_socket.shutdown(tcp::socket::shutdown_send, ignored);
            }
            return;
        }
        const auto now = Clock::now();
        // The gap applies only after a wide message: if "?" went at t, the next text waits until t
        // + sendGapSeconds (0.2 s by default), while moves after moves go at once.
        if (m_lastWide && now < m_lastSent + Seconds(m_server.m_options.sendGapSeconds)) {
            m_writing = true;
            m_sendTimer.expires_at(m_lastSent + Seconds(m_server.m_options.sendGapSeconds));
            m_sendTimer.async_wait([self = shared_from_this()](const asio::error_code& e) {
                self->m_writing = false;
                if (!e) self->Pump();
            });
            return;
        }
        m_writing = true;
        m_lastWide = m_outbound.front().second;
        m_lastSent = now;
        asio::async_write(m_socket, asio::buffer(m_outbound.front().first),
                          [self = shared_from_this()](const asio::error_code& e, std::size_t) {
                              self->m_writing = false;
                              if (!self->m_socket.is_open()) return;
                              if (e) {
                                  // A failed write is handled like the peer's end, so a pair or
                                  // report is settled the same way.
                                  if (e != asio::error::operation_aborted) self->OnEnd();
                                  return;
                              }
                              self->m_outbound.pop_front();
                              self->Pump();
                          });
    }

    GameServer& m_server;
    tcp::socket m_socket;
    std::string m_address;
    asio::steady_timer m_deadline, m_sendTimer, m_keepAlive, m_gather;
    // Sized MAX_REQUEST, so one read can never by itself exceed the request cap.
    std::array<char, MAX_REQUEST> m_buffer{};
    // The request built so far, or move bytes not yet a whole move.
    std::string m_input;
    State m_state = State::Request;
    bool m_matchStarted = false;
    std::string m_name, m_setup;
    // Weak, so two paired connections do not keep each other alive.
    std::weak_ptr<Connection> m_peer;
    // Shared with the peer and the server's m_records.
    std::shared_ptr<PairRecord> m_record;
    // Each text with its wide flag; the front element is the one being written, removed only when
    // its write completes.
    std::deque<std::pair<std::string, bool>> m_outbound;  // text, wide
    bool m_writing = false, m_closeAfterSend = false, m_shutDown = false, m_lastWide = false;
    // When the last write started; the send gap is measured from it.
    Clock::time_point m_lastSent;

    friend class GameServer;
};

GameServer::GameServer(asio::io_context& io, const ServerOptions& options, AccountStore& store)
    : m_io(io), m_options(options), m_store(store), m_acceptor(io), m_acceptPause(io), m_stopTimer(io)
{
}

GameServer::~GameServer()
{
    // Checks still waiting for the hasher are dropped, so that a backlog
    // cannot hold the shutdown past the service's stop timeout.
    m_hashers.stop();
    // Waits for a hash job already running, whose posted result then never runs because the
    // io_context is gone or stopped.
    m_hashers.join();
}

// Each step runs only if every earlier one succeeded, so error reports the first failure; success
// starts the accept loop.
bool GameServer::Listen(std::string& error)
{
    asio::error_code e;
    const auto address = asio::ip::make_address(m_options.address, e);
    if (e) {
        error = "not an address: " + m_options.address;
        return false;
    }
    const tcp::endpoint endpoint(address, m_options.port);
    m_acceptor.open(endpoint.protocol(), e);
    if (!e) m_acceptor.set_option(tcp::acceptor::reuse_address(true), e);
    if (!e) m_acceptor.bind(endpoint, e);
    if (!e) m_acceptor.listen(asio::socket_base::max_listen_connections, e);
    if (e) {
        error = m_options.address + ":" + std::to_string(m_options.port) + ": " + e.message();
        return false;
    }
    Log(Level::Info, "LISTEN " + m_options.address + " " + std::to_string(m_options.port));
    Accept();
    return true;
}

void GameServer::Accept()
{
    // The accept loop re-arms itself after each connection and stops when the server stops or the
    // acceptor is closed.
    m_acceptor.async_accept([this](const asio::error_code& e, tcp::socket socket) {
        if (m_stopping) return;
        if (e) {
            if (e == asio::error::operation_aborted) return;
            // Out of descriptors or memory: pause instead of spinning.
            Log(Level::Error, "ACCEPT failed: " + e.message());
            m_acceptPause.expires_after(std::chrono::milliseconds(100));
            m_acceptPause.async_wait([this](const asio::error_code& pause) {
                if (!pause) Accept();
            });
            return;
        }
        asio::error_code ignored;
        const auto remote = socket.remote_endpoint(ignored);
        std::string address = remote.address().to_string();
        if (remote.address().is_v6() && remote.address().to_v6().is_v4_mapped())
            address = asio::ip::make_address_v4(asio::ip::v4_mapped, remote.address().to_v6()).to_string();
        if (static_cast<int>(m_connections.size()) >= m_options.maxConnections ||
            m_perAddress[address] >= m_options.maxPerAddress) {
            Log(Level::Warning, std::string("REFUSED ") +
                                    (static_cast<int>(m_connections.size()) >= m_options.maxConnections
                                         ? "connection-limit "
                                         : "address-limit ") +
                                    address);
            // The operator[] lookups above insert a zero count for a new address; a refused
            // address must not keep that entry.
            if (m_perAddress[address] == 0) m_perAddress.erase(address);
            socket.close(ignored);
        } else {
            // Moves are four bytes each; no_delay sends them without waiting to coalesce.
            socket.set_option(tcp::no_delay(true), ignored);
            auto c = std::make_shared<Connection>(*this, std::move(socket), address);
            Register(c.get(), c);
            c->Start();
        }
        Accept();
    });
}

void GameServer::Register(Connection* c, const std::shared_ptr<Connection>& keep)
{
    // The map's value is a weak_ptr: the server does not keep a connection alive, it only finds
    // live ones at shutdown.
    m_connections[c] = keep;
    ++m_perAddress[c->Address()];
}

void GameServer::Unregister(Connection* c)
{
    // An erase of nothing means this connection was already unregistered, so its address is not
    // counted down twice.
    if (m_connections.erase(c) == 0) return;
    auto it = m_perAddress.find(c->Address());
    if (it != m_perAddress.end() && --it->second <= 0) m_perAddress.erase(it);
    // During shutdown the io_context stops as soon as the last connection is gone.
    if (m_stopping && m_connections.empty()) m_io.stop();
}

// A sliding one-minute window per address: with authPerMinute 10, the eleventh attempt within a
// minute is refused, and refused attempts are not recorded, so the window frees up a minute after
// the earliest recorded attempt.
bool GameServer::OverRate(const std::string& address)
{
    const auto now = Clock::now();
    auto& times = m_attempts[address];
    while (!times.empty() && now - times.front() > std::chrono::minutes(1)) times.pop_front();
    if (static_cast<int>(times.size()) >= m_options.authPerMinute) return true;
    times.push_back(now);
    // Forget addresses that have been quiet for a minute.
    if (m_attempts.size() > 10000)
        for (auto it = m_attempts.begin(); it != m_attempts.end();)
            it = (it->second.empty() || now - it->second.back() > std::chrono::minutes(1)) ? m_attempts.erase(it)
                                                                                            : std::next(it);
    return false;
}

void GameServer::CheckCredentials(const std::string& address, const std::string& name, const std::string& password,
                                  bool countAlways, std::function<void(Check, const std::string&)> done)
{
    // A log-in checked before is remembered as a keyed digest with the hash
    // it matched: an account removed or given a new password is checked anew.
    const std::string digest = CredentialDigest(name, password);
    // The lookup ignores letter case, but m_checked is keyed by the name as typed.
    const auto account = m_store.Find(name);
    const auto known = m_checked.find(name);
    const bool remembered = account && known != m_checked.end() && known->second.first == digest &&
                            known->second.second == account->passwordHash;
    // A remembered log-in skips the rate only when countAlways is false.
    if ((countAlways || !remembered) && OverRate(address)) {
        done(Check::Limited, "");
        return;
    }
    if (remembered) {
        done(Check::Ok, account->name);
        return;
    }
    // No account or an invalid password answers Wrong at once without the hash.
    if (!account || !IsAccountText(password, MAX_PASSWORD)) {
        done(Check::Wrong, "");
        return;
    }
    asio::post(m_hashers, [this, hash = account->passwordHash, stored = account->name, name, password, digest,
                           done = std::move(done)]() mutable {
        // The slow comparison runs on the hasher thread; only its result is posted back to the
        // io_context.
        const bool ok = PasswordMatches(hash, password);
        asio::post(m_io, [this, ok, hash, stored, name, digest, done = std::move(done)]() {
            if (ok) {
                // The cache is emptied wholesale rather than grown past 100000 names.
                if (m_checked.size() > 100000) m_checked.clear();
                m_checked[name] = {digest, hash};
            }
            // stored is passed on Wrong too; callers use it only on Ok.
            done(ok ? Check::Ok : Check::Wrong, stored);
        });
    });
}

void GameServer::RegisterAccount(const std::shared_ptr<Connection>& c, const std::string& request)
{
    Registration r;
    const bool parsed = ParseRegistration(request, r);
    const std::string shown = parsed ? r.name : "(malformed)";
    // Every refusal answers "-\0", the same as a taken name.
    const auto refuse = [&](const char* why, Level level) {
        Log(level, "REGISTER " + shown + " " + why + " " + c->Address());
        c->Reply(std::string("-\0", 2));
    };
    // The checks run in this order, so a malformed request is never counted against the rate.
    if (!parsed || !IsAccountText(r.name, MAX_NAME) || !IsAccountText(r.password, MAX_PASSWORD) || !IsEmail(r.email))
        return refuse("invalid", Level::Info);
    if (!m_options.openRegistration) return refuse("closed", Level::Info);
    if (OverRate(c->Address())) return refuse("refused rate", Level::Warning);
    // A name taken meanwhile is still caught, because Add answers Taken when the hash is done.
    if (m_store.Find(r.name)) return refuse("taken", Level::Info);
    asio::post(m_hashers, [this, c, r, memory = m_options.hashMemoryMiB]() {
        std::string hash = HashPassword(r.password, memory);
        asio::post(m_io, [this, c, r, hash]() {
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::system_clock::now().time_since_epoch());
            // An empty hash means hashing failed; the client then gets "x\0".
            const AddResult result = hash.empty() ? AddResult::Failed
                                                  : m_store.Add(Account{r.name, hash, r.email, 0, seconds.count()});
            const char* verdict = result == AddResult::Added ? "new" : result == AddResult::Taken ? "taken" : "failed";
            Log(result == AddResult::Failed ? Level::Error : Level::Info,
                "REGISTER " + r.name + " " + verdict + " " + c->Address());
            // Remembered at once, so the new player's first log-in or match skips the slow hash.
            if (result == AddResult::Added) m_checked[r.name] = {CredentialDigest(r.name, r.password), hash};
            c->Reply(std::string(result == AddResult::Added ? "+\0" : result == AddResult::Taken ? "-\0" : "x\0", 2));
        });
    });
}

void GameServer::PruneRecords()
{
    // Active games stay however old they are; ended ones stay reportWindowSeconds (300 by default)
    // after their end.
    const auto oldest = Clock::now() - Seconds(m_options.reportWindowSeconds);
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [&](const std::shared_ptr<PairRecord>& r) {
                                       return !r->active && r->ended < oldest;
                                   }),
                    m_records.end());
}

void GameServer::Report(const std::string& address, const std::string& name)
{
    PruneRecords();
    // The latest game of that player from one of the two players' addresses.
    PairRecord* found = nullptr;
    // Searches newest first: the most recent game with that player name and with the report coming
    // from either player's address is the one credited. An empty name matches none.
    if (!name.empty())
        for (auto it = m_records.rbegin(); it != m_records.rend() && !found; ++it) {
            PairRecord& r = **it;
            if ((r.names[0] == name || r.names[1] == name) && (r.addresses[0] == address || r.addresses[1] == address))
                found = &r;
        }
    const char* verdict = "ignored";
    if (found && found->counted) {
        verdict = "duplicate";
    } else if (found) {
        // A failed write leaves the game uncounted, so a later report can count it.
        found->counted = m_store.AddWin(name);
        verdict = found->counted ? "counted" : "failed";
    }
    Log(Level::Info, "REPORT " + (name.empty() ? std::string("(none)") : name) + " " + verdict + " " + address);
}

void GameServer::Enqueue(const std::shared_ptr<Connection>& c)
{
    std::shared_ptr<Connection> waiting;
    // Entries that expired or left the Queued state (closed, for one) are dropped until a live
    // waiter is found.
    while (!m_queue.empty() && !waiting) {
        waiting = m_queue.front().lock();
        m_queue.pop_front();
        if (waiting && waiting->GetState() != Connection::State::Queued) waiting.reset();
    }
    if (!waiting) {
        Log(Level::Info, "QUEUED " + Shown(c->m_name) + " " + c->Address());
        c->Queue(c->m_name, c->m_setup);
        m_queue.push_back(c);
        return;
    }
    Pair(waiting, c);
}

void GameServer::Pair(const std::shared_ptr<Connection>& waiting, const std::shared_ptr<Connection>& newcomer)
{
    auto record = std::make_shared<PairRecord>();
    record->names[0] = waiting->Name();
    record->names[1] = newcomer->Name();
    record->addresses[0] = waiting->Address();
    record->addresses[1] = newcomer->Address();
    m_records.push_back(record);
    // Finished games also go when no report ever comes.
    if (m_records.size() >= 2 * m_recordsAfterPrune + 64) {
        PruneRecords();
        m_recordsAfterPrune = m_records.size();
    }
    m_playersInGame += 2;
    // The later requester gets "!" first in its reply and moves first.
    newcomer->Paired(waiting, record);
    waiting->Paired(newcomer, record);
    Log(Level::Info, "PAIRED " + Shown(waiting->Name()) + " " + Shown(newcomer->Name()) + " first " +
                         Shown(newcomer->Name()));
}

void GameServer::EndPair(PairRecord& record, const std::string& how)
{
    // Ended once only, so the count cannot drop twice for one game.
    if (!record.active) return;
    record.active = false;
    record.ended = Clock::now();
    m_playersInGame -= 2;
    Log(Level::Info, how);
}

void GameServer::Shutdown()
{
    if (m_stopping) return;
    m_stopping = true;
    Log(Level::Info, "STOP");
    asio::error_code ignored;
    m_acceptor.close(ignored);
    m_acceptPause.cancel();
    // Copied first, because Close unregisters and so erases from m_connections during the loop.
    std::vector<std::shared_ptr<Connection>> live;
    for (auto& [raw, weak] : m_connections)
        if (auto c = weak.lock()) live.push_back(c);
    for (auto& c : live) {
        if (c->GetState() == Connection::State::Paired) {
            if (c->m_record) EndPair(*c->m_record, "END shutdown");
            c->EndGame();
        } else if (c->GetState() != Connection::State::Closing) {
            c->Close();
        }
    }
    if (m_connections.empty()) {
        m_io.stop();
        return;
    }
    // Players who do not close after "rrrr" are not waited for long.
    m_stopTimer.expires_after(std::chrono::milliseconds(1500));
    m_stopTimer.async_wait([this](const asio::error_code& e) {
        if (!e) m_io.stop();
    });
}

}  // namespace vserver
