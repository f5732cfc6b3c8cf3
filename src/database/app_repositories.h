#pragma once

// Every repository of the library tables.
#include "database/continue_watching_repository.h"
#include "database/history_repository.h"
#include "database/playback_prefs_repository.h"
#include "database/playlist_repository.h"
#include "database/video_list_repositories.h"
#include "database/video_repository.h"
