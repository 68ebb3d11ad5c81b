#pragma once

// The three font files by language index (e_Language). Texts of the
// three-language tables use the entry of the current language; English-only
// captions and counters always use entry 1 (LANG_ENGLISH).
extern const char* const FontPath[3];
