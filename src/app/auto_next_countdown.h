#pragma once

#include "app/ticker.h"

#include <QObject>
#include <memory>

// The seconds before the next queue item starts on its own: 5, 4, 3, 2, 1 a
// second apart, then `finished`.
class AutoNextCountdown : public QObject {
    Q_OBJECT
public:
    static constexpr int kStartSeconds = 5;
    static constexpr std::chrono::seconds kTick{1};

    // Without a ticker the countdown ticks with a timer.
    explicit AutoNextCountdown(std::unique_ptr<Ticker> ticker = nullptr, QObject* parent = nullptr);

    // The seconds left; 0 while no countdown runs.
    int secondsLeft() const { return _secondsLeft; }
    // Starts again from the top, replacing a running countdown.
    void start();
    // Stops the countdown without finishing it.
    void cancel();

signals:
    void secondsLeftChanged();
    void finished();

private:
    void _onTick();

    std::unique_ptr<Ticker> _ticker;
    int _secondsLeft = 0;
};
