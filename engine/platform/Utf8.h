#pragma once
#include <cstddef>
#include <string>

namespace eng {

// The first `maxChars` characters of the UTF-8 text `text` (all of it when
// it has no more). A character is a lead byte with its continuation bytes,
// so the cut never splits one.
std::string utf8Prefix(const std::string& text, size_t maxChars);

}  // namespace eng
