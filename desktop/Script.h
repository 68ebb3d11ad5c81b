#pragma once
#include <string>
#include <vector>

namespace eng {

class EventDispatcher;

// Timed input for a run (--script FILE): one event a line,
//   frame kind x y
// with the frame counting from 1 (the event arrives in that frame), kind one
// of down, move, up (one finger: press, drag, release) or back (the back key
// pressed and released; x and y may be left out), and x, y in design points
// (568 wide, origin bottom-left, y up). A # starts a comment; blank lines are
// skipped. Lines may come in any frame order; events of one frame keep the
// order of the file.
class Script {
public:
    enum class Kind { Down, Move, Up, Back };
    struct Event {
        unsigned long frame = 0;
        Kind kind = Kind::Down;
        float x = 0;
        float y = 0;
        int line = 0;  // in the file, from 1
    };

    // False, with `error` naming the line and what is wrong, when a line is
    // not an event; `out` is then left empty.
    static bool parse(const std::string& text, Script& out, std::string& error);
    // parse() on a file's contents; false, with `error`, when it cannot be read.
    static bool load(const std::string& path, Script& out, std::string& error);

    // Every event, by frame.
    const std::vector<Event>& events() const { return m_events; }
    // The last frame that has an event; 0 for an empty script.
    unsigned long lastFrame() const;
    // Queues the events of `frame` on `dispatcher` (touch id 0), in order.
    void queueFrame(unsigned long frame, EventDispatcher& dispatcher) const;

private:
    std::vector<Event> m_events;
};

}  // namespace eng
