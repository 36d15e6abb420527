/*
 * Reads client requests from raw bytes without touching sockets. KindOf picks the reader from the
 * first byte. The log-in, registration and report readers split on fixed separators and leave
 * checking the parts to their callers, while ParseMatch both decides whether the request is whole
 * and checks its parts. IsAccountText and IsEmail check single fields against the character rules.
 */
#include "server/request.h"

#include <algorithm>

namespace vserver {

namespace {

bool IsAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

RequestKind KindOf(char first)
{
    switch (first) {
    case '&': return RequestKind::Ping;
    case '*': return RequestKind::Status;
    case '%': return RequestKind::Login;
    case '+': return RequestKind::Register;
    case ')': return RequestKind::Report;
    case '-': return RequestKind::Match;
    // A letter or digit starts a logged-in match request with its name, so it is a Match just like
    // "-", the guest form.
    default: return IsAlnum(first) ? RequestKind::Match : RequestKind::Unknown;
    }
}

bool IsAccountText(std::string_view text, std::size_t max)
{
    return !text.empty() && text.size() <= max && std::all_of(text.begin(), text.end(), IsAlnum);
}

bool IsEmail(std::string_view text)
{
    if (text.size() < 3 || text.size() > MAX_EMAIL) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return IsAlnum(c) || c == '.' || c == '@'; }))
        return false;
    return std::count(text.begin(), text.end(), '@') == 1 && text.find('.') != std::string_view::npos;
}

bool ParseLogin(std::string_view request, Credentials& out)
{
    if (request.empty() || request[0] != '%') return false;
    const std::string_view body = request.substr(1);
    // Split at the first "+", so any later "+" stays in the password.
    const std::size_t plus = body.find('+');
    if (plus == std::string_view::npos) return false;
    out.name = std::string(body.substr(0, plus));
    out.password = std::string(body.substr(plus + 1));
    return true;
}

bool ParseRegistration(std::string_view request, Registration& out)
{
    if (request.empty() || request[0] != '+') return false;
    const std::string_view body = request.substr(1);
    const std::size_t first = body.find('+');
    if (first == std::string_view::npos) return false;
    const std::size_t second = body.find('+', first + 1);
    // The body needs exactly two "+"; a third makes the request invalid.
    if (second == std::string_view::npos || body.find('+', second + 1) != std::string_view::npos) return false;
    out.name = std::string(body.substr(0, first));
    out.password = std::string(body.substr(first + 1, second - first - 1));
    out.email = std::string(body.substr(second + 1));
    return true;
}

std::string ParseReport(std::string_view request)
{
    if (request.empty() || request[0] != ')') return "";
    // At most REPORT_LENGTH - 1 = 21 name bytes are taken; a shorter request just gives what it
    // has.
    const std::string_view name = request.substr(1, REPORT_LENGTH - 1);
    return std::string(name.substr(0, name.find('\0')));
}

MatchStatus ParseMatch(std::string_view request, MatchRequest& out)
{
    // Without a "!" the setup has not begun: waiting goes on until MAX_REQUEST bytes have come,
    // and then the bytes are refused.
    const std::size_t start = request.find('!');
    if (start == std::string_view::npos)
        return request.size() >= MAX_REQUEST ? MatchStatus::Malformed : MatchStatus::Incomplete;
    // The setup: 40 codes of one or two bytes (neither "!" nor NUL) between "!".
    std::size_t at = start + 1;
    for (int code = 0; code < 40; ++code) {
        std::size_t length = 0;
        while (at + length < request.size() && request[at + length] != '!') {
            // A NUL or a third byte makes the request malformed at once, without waiting for more
            // bytes.
            if (request[at + length] == '\0' || ++length > 2) return MatchStatus::Malformed;
        }
        // The bytes ran out before this code's closing "!", so more may still come.
        if (at + length >= request.size()) return MatchStatus::Incomplete;
        if (length == 0) return MatchStatus::Malformed;
        at += length + 1;
    }
    // Nothing may follow the setup, and its length must be SETUP_LENGTH. 41 "!" plus the code
    // bytes must make 83, so there are exactly 42 code bytes, which means two two-byte codes among
    // the 40.
    if (at != request.size() || at - start != SETUP_LENGTH) return MatchStatus::Malformed;

    // What stands before the setup: the credentials, then the machine identity.
    const std::string_view head = request.substr(0, start);
    std::size_t idStart;
    out.guest = head.size() > 0 && head[0] == '-';
    out.credentials = Credentials{};
    if (out.guest) {
        idStart = 1;
    } else {
        const std::size_t plus = head.find('+');
        if (plus == std::string_view::npos || plus == 0) return MatchStatus::Malformed;
        // The password ends at the first "-" after the "+"; the identity follows.
        const std::size_t dash = head.find('-', plus + 1);
        if (dash == std::string_view::npos) return MatchStatus::Malformed;
        out.credentials.name = std::string(head.substr(0, plus));
        // Example: "bob+pw-my-pc" gives name bob, password pw and identity "my-pc". A "-" can
        // never be part of the password.
        out.credentials.password = std::string(head.substr(plus + 1, dash - plus - 1));
        if (!std::all_of(out.credentials.name.begin(), out.credentials.name.end(), IsAlnum) ||
            !std::all_of(out.credentials.password.begin(), out.credentials.password.end(), IsAlnum))
            return MatchStatus::Malformed;
        idStart = dash + 1;
    }
    const std::string_view id = head.substr(idStart);
    // The identity is required, so a guest request "-!..." with nothing between fails here.
    if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; }))
        return MatchStatus::Malformed;
    out.machineId = std::string(id);
    out.setup = std::string(request.substr(start));
    return MatchStatus::Complete;
}

bool IsMove(std::string_view four)
{
    return four.size() == 4 && std::all_of(four.begin(), four.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace vserver
