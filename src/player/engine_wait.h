#pragma once

#include "player/media_engine.h"

#include <QCoroTask>
#include <QPointer>
#include <chrono>
#include <functional>

// Resolves true as soon as `ready` holds for the engine: checked at once and again
// after each report of the engine (length, playing, position, tracks, size, error).
// False when `timeout` passed first or the engine went away. Nothing polls: the
// wait ends within the report that makes `ready` true.
QCoro::Task<bool> waitForEngine(QPointer<MediaEngine> engine, std::function<bool(const MediaEngine&)> ready,
                                std::chrono::milliseconds timeout);
