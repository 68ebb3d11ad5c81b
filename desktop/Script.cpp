/*
 * Reads timed input from text and replays it frame by frame. Parsing checks each line, collects
 * the events and sorts them by frame; queueFrame then finds a frame's events by binary search,
 * which depends on that sorting. Replay keeps no position, so frames may be asked for in any
 * order, and asking twice queues the events twice.
 */
#include "desktop/Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "desktop/TextFile.h"
#include "engine/scene/EventDispatcher.h"

namespace eng {

namespace {

// The first character must be a digit because strtoul accepts blanks and signs, and would turn
// "-1" into a huge number.
bool parseFrame(const std::string& text, unsigned long& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < 1) return false;
    out = value;
    return true;
}

// strtof also reads "inf" and "nan", hence the isfinite test. Text left over after the number, as
// in "12px", is refused.
bool parseCoordinate(const std::string& text, float& out) {
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool parseKind(const std::string& text, Script::Kind& out) {
    static const struct {
        const char* name;
        Script::Kind kind;
    } kinds[] = {
        {"down", Script::Kind::Down},
        {"move", Script::Kind::Move},
        {"up", Script::Kind::Up},
        {"back", Script::Kind::Back},
    };
    for (const auto& k : kinds) {
        if (text == k.name) {
            out = k.kind;
            return true;
        }
    }
    return false;
}

}  // namespace

bool Script::parse(const std::string& text, Script& out, std::string& error) {
    out.m_events.clear();
    // Events gather in a local list and reach `out` only at the end, so a bad line leaves it
    // empty.
    std::vector<Event> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t hash = line.find('#');
        // A comment may follow an event: "10 down 100 200 # tap" keeps its four words.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        const std::string where = "line " + std::to_string(number) + ": ";
        Event e;
        e.line = number;
        if (!parseFrame(w[0], e.frame)) {
            error = where + "the frame must be a number from 1 up, not \"" + w[0] + "\"";
            return false;
        }
        if (w.size() < 2 || !parseKind(w[1], e.kind)) {
            error = where + "the kind must be down, move, up or back";
            return false;
        }
        const bool needsPoint = e.kind != Kind::Back;
        // Four words suit every kind, two only "back". Thus "5 back" passes, while "5 back 10" and
        // "5 down" do not.
        if (w.size() != 4 && !(w.size() == 2 && !needsPoint)) {
            error = where + (needsPoint ? "wants: frame kind x y" : "wants: frame back [x y]");
            return false;
        }
        if (w.size() == 4 && (!parseCoordinate(w[2], e.x) || !parseCoordinate(w[3], e.y))) {
            error = where + "x and y must be numbers";
            return false;
        }
        events.push_back(e);
    }
    // The sort must be stable: a down and an up in the same frame would otherwise be able to swap.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    out.m_events = std::move(events);
    return true;
}

bool Script::load(const std::string& path, Script& out, std::string& error) {
    // Cleared here as well, because an unreadable file returns before parse() gets to do it.
    out.m_events.clear();
    std::string text;
    if (!readTextFile(path, "script", text, error)) return false;
    if (!parse(text, out, error)) {
        error = path + ", " + error;
        return false;
    }
    return true;
}

unsigned long Script::lastFrame() const { return m_events.empty() ? 0 : m_events.back().frame; }

void Script::queueFrame(unsigned long frame, EventDispatcher& dispatcher) const {
    auto it = std::lower_bound(m_events.begin(), m_events.end(), frame,
                               [](const Event& e, unsigned long f) { return e.frame < f; });
    for (; it != m_events.end() && it->frame == frame; ++it) {
        const Point p(it->x, it->y);
        switch (it->kind) {
            case Kind::Down: dispatcher.queueTouch(EventDispatcher::TouchPhase::Began, p); break;
            case Kind::Move: dispatcher.queueTouch(EventDispatcher::TouchPhase::Moved, p); break;
            case Kind::Up: dispatcher.queueTouch(EventDispatcher::TouchPhase::Ended, p); break;
            case Kind::Back:
                // Press and release are queued together in one frame; the event's point is not
                // used.
                dispatcher.queueKey(EventDispatcher::KeyPhase::Pressed, KeyCode::Back);
                dispatcher.queueKey(EventDispatcher::KeyPhase::Released, KeyCode::Back);
                break;
        }
    }
}

}  // namespace eng
