/*
 * Passes each timeout of its QTimer on as tick().
 */
#include "app/ticker.h"

TimerTicker::TimerTicker(QObject* parent)
    : Ticker(parent) {
    connect(&_timer, &QTimer::timeout, this, &Ticker::tick);
}
