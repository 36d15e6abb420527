// The requests a game client sends, read from the bytes received so far.
// There is no framing on the wire: each reader says whether the bytes make a
// whole request, and what it holds. Nothing here touches the network.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vserver {

constexpr std::size_t MAX_NAME = 20;        // the registration dialog's limit
constexpr std::size_t MAX_PASSWORD = 20;
constexpr std::size_t MAX_EMAIL = 100;
constexpr std::size_t SETUP_LENGTH = 83;    // "!" then 40 codes each followed by "!"
constexpr std::size_t REPORT_LENGTH = 22;   // ")" then the winner's name, zero-filled
constexpr std::size_t MAX_REQUEST = 512;    // the most any request may take

enum class RequestKind { Unknown, Ping, Status, Login, Register, Report, Match };

// The kind of a connection's request, from its first byte.
RequestKind KindOf(char first);

// Letters A-Z, a-z and digits only, 1 to max characters.
bool IsAccountText(std::string_view text, std::size_t max);
// Letters, digits, "." and "@", exactly one "@", at least one ".", 3 to MAX_EMAIL characters.
bool IsEmail(std::string_view text);

struct Credentials {
    std::string name, password;
};

// "%" name "+" password: the text after "%" split at its first "+". False
// when there is no "+".
bool ParseLogin(std::string_view request, Credentials& out);

struct Registration {
    std::string name, password, email;
};
// "+" name "+" password "+" e-mail: exactly three parts.
bool ParseRegistration(std::string_view request, Registration& out);

// The winner's name of a report: the bytes after ")" up to the first NUL,
// within the 22 bytes of the report.
std::string ParseReport(std::string_view request);

enum class MatchStatus { Incomplete, Malformed, Complete };

struct MatchRequest {
    bool guest = true;          // "-" in place of name "+" password "-"
    Credentials credentials;    // when not a guest
    std::string machineId;
    std::string setup;          // SETUP_LENGTH bytes from the first "!"
};

// A match request: credentials ("-", or name "+" password "-"), the machine
// identity (lowercase letters and "-"), then the setup string, "!" and 40
// codes of one or two characters each followed by "!". Incomplete until the
// 41st "!" after the first one has come (and while it could still come).
MatchStatus ParseMatch(std::string_view request, MatchRequest& out);

// A move: exactly four ASCII digits.
bool IsMove(std::string_view four);

}  // namespace vserver
