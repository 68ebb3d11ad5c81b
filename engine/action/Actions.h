#pragma once
// Every timed action and ease of the engine, in one include for the game.
#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Basic.h"
#include "engine/action/Ease.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
