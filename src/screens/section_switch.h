#pragma once

#include <QObject>
#include <QQmlEngine>
#include <optional>

// The one section of a screen that shows at a time (sections 0 to count − 1), where a
// change fades the shown section out before the next one comes in. A change asked
// for while the fade runs only retargets it: the fade's end shows the last section
// asked for, and the view fades back in even when that is the section it faded out.
//
// The view fades out on fadeOutRequested and calls finish() when done; it fades in
// on fadeInRequested.
class SectionSwitch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each screen state makes its own")
    // Setting it shows the section at once (out of range: the first one), unless a
    // switch is under way.
    Q_PROPERTY(int shown READ shown WRITE show NOTIFY shownChanged)

public:
    explicit SectionSwitch(int count, QObject* parent = nullptr);

    int shown() const { return _shown; }
    void show(int section);
    bool fading() const { return _pending.has_value(); }

    Q_INVOKABLE void switchTo(int section);
    Q_INVOKABLE void finish();

signals:
    void shownChanged();
    // After a fade that ended on another section: the user chose `section`.
    void switched(int section);
    void fadeOutRequested();
    void fadeInRequested();

private:
    bool _isSection(int section) const { return section >= 0 && section < _count; }

    int _count;
    int _shown = 0;
    std::optional<int> _pending;
};
