#pragma once
#include <string>

namespace eng {

// Reads the whole file at `path` into `text`. False, with `error` saying so
// in one line that names the file as "the `what`", when it is a folder or
// cannot be read.
bool readTextFile(const std::string& path, const char* what, std::string& text, std::string& error);

}  // namespace eng
