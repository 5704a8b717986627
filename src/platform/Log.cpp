#include "platform/Log.h"

#include <cstdio>

namespace eng {

namespace {
LogSink g_sink;
bool g_echo = true;

// One line per entry: a newline or control character in a text (say, from a downloaded
// document) would break the line or forge another one, so they are written as escapes.
std::string oneLine(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f && c != '\\') {
            out += ch;
            continue;
        }
        out += '\\';
        switch (c) {
        case '\n':
            out += 'n';
            break;
        case '\r':
            out += 'r';
            break;
        case '\t':
            out += 't';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            out += 'x';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void emit(char level, const std::string& raw) {
    const std::string text = oneLine(raw);
    if (g_echo) {
        std::fprintf(stderr, "%c: %s\n", level, text.c_str());
        std::fflush(stderr);
    }
    if (g_sink) g_sink(level, text);
}
} // namespace

void logInfo(const std::string& text) {
    emit('I', text);
}
void logError(const std::string& text) {
    emit('E', text);
}
void setLogSink(LogSink sink) {
    g_sink = std::move(sink);
}
void setLogEcho(bool echo) {
    g_echo = echo;
}

} // namespace eng
