#pragma once

#include "player/engine_wait.h"
#include "player/media_engine.h"

#include <QCoroTask>
#include <QPointer>
#include <chrono>

// The player has loaded its file far enough to report a length or to play.
bool engineHasStarted(const MediaEngine& player);

// Adds a separately streamed audio track to the video in the player and selects
// it, once the player has started the video (at most `wait` later; it is added
// regardless afterwards). Errors are dropped: the video plays on without it.
QCoro::Task<> attachPipAudio(QPointer<MediaEngine> player, QString audioUrl,
                             std::chrono::milliseconds wait = std::chrono::seconds(5));
