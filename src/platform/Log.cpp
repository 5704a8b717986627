#include "platform/Log.h"

#include <cstdio>

namespace eng {

namespace {
LogSink g_sink;
bool g_echo = true;

void emit(char level, const std::string& text) {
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
