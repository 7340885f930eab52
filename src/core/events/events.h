#pragma once
// Every event record of the game.

#include "core/events/ad_events.h"
#include "core/events/config_events.h"
#include "core/events/economy_events.h"
#include "core/events/lock_events.h"
#include "core/events/map_events.h"
#include "core/events/raid_events.h"
#include "core/events/screen_events.h"
#include "core/events/sound_events.h"
#include "core/events/time_events.h"
