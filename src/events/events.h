#pragma once
// Every event record of the game.

#include "core/lock_events.h"
#include "events/ad_events.h"
#include "events/config_events.h"
#include "events/economy_events.h"
#include "events/map_events.h"
#include "events/raid_events.h"
#include "events/screen_events.h"
#include "events/sound_events.h"
#include "events/time_events.h"
