#pragma once

class ImageDraw;
class ImageLabel;
class ImageFont;

// Takes a holder's node (the five labels of an outlined label) off its
// parent with clean-up of its actions, deletes the holder and clears the
// field that held it. A null field, or a holder whose node failed or is off
// the tree already, is fine.
void RemoveHolder(ImageDraw*& holder);
void RemoveHolder(ImageLabel*& holder);
void RemoveHolder(ImageFont*& holder);
