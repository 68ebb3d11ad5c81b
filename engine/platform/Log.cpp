/*
 * Formats a message, then hands the finished text to one shared sink that passes it to the
 * registered captures and to at most one output, the log file or stderr. The shared state has its
 * own mutex and each capture has another for its lines; emit takes the shared one first and the
 * capture's second. A capture joins the list when constructed and leaves it before its storage is
 * freed, so emit never reaches a dead one.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

struct LogSinkAccess {
    static void push(LogCapture* c, LogChannel ch, const std::string& t) { c->push(ch, t); }
};

namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool quiet = false;
    std::vector<LogCapture*> captures;
};

LogState& state() {
    static LogState* s = new LogState();  // never freed: logging works until exit
    return *s;
}

// Measures first, then writes: "x=%d" with 12 gives n = 4, so the string gets 4 characters and the
// second call a limit of 5 for the terminator. The first pass uses up its argument list, hence the
// copy. An empty result or a formatting error gives an empty string.
std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(&out[0], out.size() + 1, format, args);
    return out;
}

// The lock is held through the captures and the write, so lines from several threads keep one
// order everywhere. Code run from here must not log, as the mutex is not recursive.
void emit(LogChannel channel, const std::string& text) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (LogCapture* c : s.captures) LogSinkAccess::push(c, channel, text);
    if (s.file) {
        std::fprintf(s.file, "%s\n", text.c_str());
        // Flushed per line, so a crash of the process does not lose lines still in the stdio
        // buffer.
        std::fflush(s.file);
    } else if (!s.quiet) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

}  // namespace

void logDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emit(LogChannel::Debug, text);
}

void logSystem(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    // Priority 4, tag "net" and text "up" give "4 net: up"; a null tag counts as empty.
    emit(LogChannel::System, std::to_string(priority) + " " + (tag ? tag : "") + ": " + text);
}

void logDebugText(const std::string& text) { emit(LogChannel::Debug, text); }

bool setLogFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (path.empty()) {
        if (s.file) std::fclose(s.file);
        s.file = nullptr;
        return true;
    }
    // Opened before the old file is closed, so a failure leaves the current target working.
    FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    if (s.file) std::fclose(s.file);
    s.file = f;
    return true;
}

void setLogQuiet(bool quiet) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.quiet = quiet;
}

LogCapture::LogCapture() : m_impl(new Impl) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    {
        LogState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        // Must come before the delete below: once the entry is gone, no emit can push into m_impl.
        s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
    }
    delete m_impl;
}

void LogCapture::push(LogChannel channel, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->lines.push_back({channel, text});
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->lines;
}

std::vector<std::string> LogCapture::debugLines() const {
    std::vector<std::string> out;
    // Walks a copy taken under the lock, so other threads may log meanwhile.
    for (const LogLine& l : lines())
        if (l.channel == LogChannel::Debug) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::systemLines() const {
    std::vector<std::string> out;
    for (const LogLine& l : lines())
        if (l.channel == LogChannel::System) out.push_back(l.text);
    return out;
}

bool LogCapture::containsDebug(const std::string& fragment) const {
    for (const std::string& l : debugLines())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->lines.clear();
}

}  // namespace eng
