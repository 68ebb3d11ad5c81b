#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

enum class ButtonStyle { Green, Red, Blue, Gold, Grey, Dark };

const Color kTextOutline = {20, 22, 30, 255};

// Points of a five-pointed star.
std::vector<Pt> starPoints(float cx, float cy, float outer, float inner, float rotationDeg = -90);
// An arrow pointing down whose tip is at (cx, bottom).
std::vector<Pt> arrowDownPoints(float cx, float top, float bottom, float halfWidth, float shaftHalfWidth);
// A chevron "<" pointing left.
std::vector<Pt> chevronLeftPoints(float cx, float cy, float w, float h, float thickness);

// A button face filling the canvas: rounded, with gradient, border and
// highlight; the caption centred in the area (x, y, w, h) of the canvas, or
// in the whole face when w is 0.
void buttonFace(Canvas& c, ButtonStyle style, float radius);
void buttonCaption(Canvas& c, TextPainter& text, const std::string& caption, int size, float x = 0, float y = 0,
                   float w = 0, float h = 0);
// A popup panel filling the canvas; `header` draws the title band.
void panel(Canvas& c, bool header);
// A gold ribbon with the text, filling the canvas.
void ribbon(Canvas& c, TextPainter& text, const std::string& caption);
// A soft radial glow.
void glow(Canvas& c, float cx, float cy, float rx, float ry, Color centre);
// Icons used on buttons and pages, drawn into the box (x, y, size, size).
void iconCoin(Canvas& c, float x, float y, float size);
void iconNote(Canvas& c, float x, float y, float size);

}  // namespace assetgen
