/*
 * Runs a section change in two steps: _pending holds the target from switchTo() until finish()
 * moves it to _shown, and its being set is what marks a fade as running.
 */
#include "screens/section_switch.h"

#include <utility>

SectionSwitch::SectionSwitch(int count, QObject* parent)
    : QObject(parent)
    , _count(count) {}

void SectionSwitch::show(int section) {
    if (_pending)
        return;
    section = _isSection(section) ? section : 0;
    if (std::exchange(_shown, section) != section)
        emit shownChanged();
}

void SectionSwitch::switchTo(int section) {
    // Asking for the shown section does nothing when idle, but during a fade it is accepted, as it
    // turns the switch back.
    if (!_isSection(section) || (!_pending && section == _shown))
        return;
    const bool fading = _pending.has_value();
    _pending = section;
    if (!fading)
        emit fadeOutRequested();
}

void SectionSwitch::finish() {
    if (!_pending)
        return;
    // _pending is cleared before the signals go out, so a slot may already start the next switch.
    const int section = *std::exchange(_pending, std::nullopt);
    if (std::exchange(_shown, section) != section) {
        emit shownChanged();
        emit switched(section);
    }
    emit fadeInRequested();
}
