#pragma once

#include "player/media_engine.h"

#include <QCoroTask>
#include <QPointer>
#include <chrono>
#include <functional>

// How often, and how many times, a condition on the player is checked.
struct EnginePoll {
    std::chrono::milliseconds interval{100};
    int attempts = 50;
};

// Checks `ready` now and then after each interval, at most `poll.attempts` times in
// all. True once it holds; false when the attempts ran out or the player is gone.
QCoro::Task<bool> pollEngine(QPointer<MediaEngine> player, std::function<bool(const MediaEngine&)> ready,
                             EnginePoll poll);

// The player has loaded its file far enough to report a length or to play.
bool engineHasStarted(const MediaEngine& player);

// Adds a separately streamed audio track to the video in the player and selects
// it, once the player has started the video (checked every 100 ms, at most 50
// times; it is added regardless afterwards). Errors are dropped: the video plays on
// without it.
QCoro::Task<> attachPipAudio(QPointer<MediaEngine> player, QString audioUrl, EnginePoll poll = {});
