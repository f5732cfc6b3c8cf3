#pragma once

// Every repository of the library tables.
#include "repositories/continue_watching_repository.h"
#include "repositories/history_repository.h"
#include "repositories/playback_prefs_repository.h"
#include "repositories/playlist_repository.h"
#include "repositories/video_list_repositories.h"
#include "repositories/video_repository.h"
