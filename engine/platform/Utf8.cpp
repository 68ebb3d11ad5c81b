/*
 * Cuts UTF-8 text by counting its lead bytes.
 */
#include "engine/platform/Utf8.h"

namespace eng {

std::string utf8Prefix(const std::string& text, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (continuation) continue;
        // For "éa" and maxChars 1 this cuts at byte 2, keeping é whole.
        if (chars == maxChars) return text.substr(0, i);
        ++chars;
    }
    return text;
}

}  // namespace eng
