/*
 * Counts down on a ticker, with `_secondsLeft` doubling as the running flag: zero means idle, so a
 * late tick or a second cancel changes nothing.
 */
#include "app/auto_next_countdown.h"

AutoNextCountdown::AutoNextCountdown(std::unique_ptr<Ticker> ticker, QObject* parent)
    : QObject(parent)
    , _ticker(ticker ? std::move(ticker) : std::make_unique<TimerTicker>()) {
    connect(_ticker.get(), &Ticker::tick, this, &AutoNextCountdown::_onTick);
}

void AutoNextCountdown::start() {
    _ticker->stop();
    _secondsLeft = kStartSeconds;
    emit secondsLeftChanged();
    _ticker->start(kTick);
}

void AutoNextCountdown::cancel() {
    _ticker->stop();
    if (_secondsLeft == 0)
        return;
    _secondsLeft = 0;
    emit secondsLeftChanged();
}

void AutoNextCountdown::_onTick() {
    // A tick already queued when the countdown was cancelled counts for nothing.
    if (_secondsLeft == 0)
        return;
    --_secondsLeft;
    emit secondsLeftChanged();
    if (_secondsLeft < 1) {
        // The ticker stops before `finished` goes out, so a slot that calls `start()` again is not
        // stopped afterwards.
        _ticker->stop();
        emit finished();
    }
}
