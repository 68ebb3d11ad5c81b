#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// The quick road for the PNG files the game ships: 8-bit RGBA, not
// interlaced, holding only the image itself (IHDR, IDAT, IEND) and chunks
// that do not change its pixels (text, time, physical size). The whole
// image data is inflated in one go and its rows unfiltered several bytes at
// a time.
//
// True with the file's width, height and RGBA pixels (rows from the top)
// when the file is such a one and wholly sound: every chunk's checksum, the
// compressed data's own checksum and length, the rows' filters. False for
// any other file, leaving `pixels` unspecified: the caller then decodes it
// the general way, which gives its own answer on it.
bool decodeRgbaPng(const unsigned char* data, size_t size, int& width, int& height, std::vector<uint8_t>& pixels);

}  // namespace eng
