#pragma once
#include <string>
#include <vector>

namespace assetgen {

// The small part of regular expressions the file-name rules need: literals
// (with \ escapes), classes like [0-9], groups with alternatives (a|b),
// the quantifiers ?, * and +, and ^ $ anchors (a match always covers the
// whole name). Groups capture in the order their '(' appears.
class Pattern {
public:
    explicit Pattern(const std::string& source);

    // True when `text` matches as a whole; `groups` then holds the whole
    // text at 0 and each group's capture after it ("" for a group that took
    // no part).
    bool match(const std::string& text, std::vector<std::string>* groups = nullptr) const;
    const std::string& source() const { return m_source; }
    // False when the source could not be read; such a pattern matches nothing.
    bool valid() const { return m_valid; }

private:
    struct Node {
        enum class Kind { Literal, Class, Group } kind = Kind::Literal;
        char ch = 0;
        std::vector<std::pair<char, char>> ranges;  // for classes
        std::vector<std::vector<Node>> alternatives;  // for groups
        int group = 0;
        char quantifier = 0;  // 0, '?', '*' or '+'
    };
    using Sequence = std::vector<Node>;

    bool parseSequence(size_t& i, Sequence& out, bool inGroup);
    std::string m_source;
    Sequence m_sequence;
    int m_groups = 0;
    bool m_valid = true;

    friend struct Matcher;
};

}  // namespace assetgen
