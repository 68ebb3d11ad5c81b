#pragma once
// Values the application's life cycle hands to the scenes.

// Set by the background handler; a battle clears it on its next frame (and
// pauses itself when it is in play) and when it is set up. False at load.
extern bool b_homebutton;
