/*
 * Compiles a small regular-expression dialect into a tree of nodes, then matches text against it
 * by backtracking. The constructor runs parseSequence, which calls itself for groups and advances
 * one shared index through the source. match hands the tree to a Matcher, whose methods pass each
 * reached position on to a continuation. A false return from that continuation makes the caller
 * try its next choice.
 */
#include "tools/assetgen/Pattern.h"

#include <functional>

namespace assetgen {

Pattern::Pattern(const std::string& source) : m_source(source) {
    size_t i = 0;
    if (i < source.size() && source[i] == '^') ++i;
    // Parsing must also use up the whole source, or the pattern is invalid. A leading '^' is just
    // skipped, since match covers the whole text anyway.
    m_valid = parseSequence(i, m_sequence, false) && i == source.size();
}

// Appends nodes to out until the sequence ends. Inside a group it stops on ')' or '|' without
// consuming it, so the group loop can see which one it was; at the top level either character is
// an error.
bool Pattern::parseSequence(size_t& i, Sequence& out, bool inGroup) {
    const std::string& s = m_source;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ')' || c == '|') return inGroup;
        // '$' is an anchor only as the last character of the source; elsewhere it falls through
        // and becomes a literal.
        if (c == '$' && i + 1 == s.size()) {
            ++i;
            return !inGroup;
        }
        Node node;
        if (c == '\\') {
            if (i + 1 >= s.size()) return false;
            node.ch = s[i + 1];
            i += 2;
        } else if (c == '[') {
            node.kind = Node::Kind::Class;
            ++i;
            while (i < s.size() && s[i] != ']') {
                const char lo = s[i];
                // "a-z" is a range only when something other than ']' follows the dash, so the
                // dash in "[a-]" is a plain character. Single characters are stored as a range
                // from themselves to themselves.
                if (i + 2 < s.size() && s[i + 1] == '-' && s[i + 2] != ']') {
                    node.ranges.push_back({lo, s[i + 2]});
                    i += 3;
                } else {
                    node.ranges.push_back({lo, lo});
                    ++i;
                }
            }
            if (i >= s.size()) return false;
            ++i;
        } else if (c == '(') {
            node.kind = Node::Kind::Group;
            // The number is taken before the contents are parsed, so an outer group comes before
            // those inside it: in "((a)b)" the outer is 1 and the inner 2.
            node.group = ++m_groups;
            ++i;
            while (true) {
                Sequence alt;
                if (!parseSequence(i, alt, true)) return false;
                node.alternatives.push_back(alt);
                if (i >= s.size()) return false;
                if (s[i] == ')') {
                    ++i;
                    break;
                }
                ++i;  // '|'
            }
        } else if (c == '?' || c == '*' || c == '+') {
            return false;  // a quantifier with nothing before it
        } else {
            node.ch = c;
            ++i;
        }
        if (i < s.size() && (s[i] == '?' || s[i] == '*' || s[i] == '+')) node.quantifier = s[i++];
        out.push_back(node);
    }
    return !inGroup;
}

// Backtracking matcher: every step hands the position it reached to a
// continuation, which decides whether the rest matches.
struct Matcher {
    // Both are references to data owned by match, so a Matcher must not outlive that call.
    const std::string& text;
    std::vector<std::string>& caps;
    using Next = std::function<bool(size_t)>;

    // Matches the node exactly once, ignoring its quantifier, and then runs next from the position
    // after it.
    bool one(const Pattern::Node& n, size_t pos, const Next& next) {
        switch (n.kind) {
        case Pattern::Node::Kind::Literal:
            return pos < text.size() && text[pos] == n.ch && next(pos + 1);
        case Pattern::Node::Kind::Class:
            if (pos >= text.size()) return false;
            for (const auto& r : n.ranges)
                if (text[pos] >= r.first && text[pos] <= r.second) return next(pos + 1);
            return false;
        case Pattern::Node::Kind::Group:
            for (const auto& alt : n.alternatives) {
                // The capture is written before next runs, so it is in place if the rest succeeds,
                // and put back if the rest fails. With "(a|b)+" on "ab" the later repetition
                // overwrites the earlier, leaving "b".
                const std::string saved = caps[n.group];
                if (sequence(alt, 0, pos, [&](size_t end) {
                        caps[n.group] = text.substr(pos, end - pos);
                        return next(end);
                    }))
                    return true;
                caps[n.group] = saved;
            }
            return false;
        }
        return false;
    }

    bool repeated(const Pattern::Node& n, size_t pos, const Next& next) {
        switch (n.quantifier) {
        case '?':
            return one(n, pos, next) || next(pos);
        case '*':
            // Greedy: one more repetition is tried before moving on, so "a*a" on "aa" first takes
            // both letters, then gives one back. The e != pos test stops a group that matched
            // nothing, such as "(a|)*", from repeating forever at the same place.
            return one(n, pos, [&](size_t e) { return e != pos && repeated(n, e, next); }) || next(pos);
        case '+':
            // One required match, then the same node treated as '*'. The lambdas capture by
            // reference, which works because they are run before the enclosing call returns; they
            // must not be stored.
            return one(n, pos, [&](size_t e) {
                Pattern::Node star = n;
                star.quantifier = '*';
                return repeated(star, e, next);
            });
        default:
            return one(n, pos, next);
        }
    }

    bool sequence(const Pattern::Sequence& seq, size_t index, size_t pos, const Next& next) {
        if (index == seq.size()) return next(pos);
        return repeated(seq[index], pos, [&](size_t e) { return sequence(seq, index + 1, e, next); });
    }
};

bool Pattern::match(const std::string& text, std::vector<std::string>* groups) const {
    if (!m_valid) return false;
    // One extra slot, because group numbers start at 1 and slot 0 takes the whole text.
    std::vector<std::string> caps(static_cast<size_t>(m_groups) + 1);
    Matcher m{text, caps};
    // The last continuation accepts only the end of the text, so a shorter match sends the matcher
    // back to try other choices. On failure the caller's groups are left untouched.
    const bool ok = m.sequence(m_sequence, 0, 0, [&](size_t end) { return end == text.size(); });
    if (ok && groups) {
        caps[0] = text;
        *groups = caps;
    }
    return ok;
}

}  // namespace assetgen
