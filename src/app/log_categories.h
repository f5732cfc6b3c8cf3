#pragma once

#include <QLoggingCategory>

// This layer's logging categories; see support/log_categories.h for how they behave.
// [VideoPlayerApp]: the library lists, the queue and what plays
Q_DECLARE_LOGGING_CATEGORY(lcApp)
// [PlayerScreen]: loading a video, its tracks and preferences
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
// [PiP]: the picture-in-picture views
Q_DECLARE_LOGGING_CATEGORY(lcPip)
// [SingleInstance]: handing a start over to the running program
Q_DECLARE_LOGGING_CATEGORY(lcSingleInstance)
// [MPRIS]: the media player interface on the session bus
Q_DECLARE_LOGGING_CATEGORY(lcMpris)
// [ScreenSaver]: keeping the screen on while a video plays
Q_DECLARE_LOGGING_CATEGORY(lcScreenSaver)
