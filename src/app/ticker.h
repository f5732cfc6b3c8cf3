#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

// A periodic tick. The program ticks with a timer; tests drive their own ticker
// so that countdowns are checked without waiting.
class Ticker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void tick();
};

class TimerTicker : public Ticker {
    Q_OBJECT
public:
    explicit TimerTicker(QObject* parent = nullptr);

    void start(std::chrono::milliseconds interval) override { _timer.start(interval); }
    void stop() override { _timer.stop(); }
    bool isActive() const override { return _timer.isActive(); }

private:
    QTimer _timer;
};
