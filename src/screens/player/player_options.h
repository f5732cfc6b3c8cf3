#pragma once

#include "app/playback/playback_tuning.h"
#include "app/playback/player_actions.h"
#include "app/playback_orchestrator.h"
#include "screens/labelled_value_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <array>

// The player's option lists and the texts of its controls.
namespace PlayerOptions {

constexpr std::array<double, 8> kSpeeds = PlaybackTuning::kSpeeds;
constexpr std::array<double, 6> kZooms{1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
constexpr std::array<int, 6> kQualities{0, 1080, 720, 480, 360, 240};
// Menu entries that differ by less than this count as the current one.
constexpr double kSameValue = PlaybackTuning::kSameValue;

// The shortest decimal text of x without a final ".0", then "x": 1x, 1.25x, 0.5x.
QString zoomLabel(double value);
// "Normal" for exactly 1.0, else zoomLabel.
QString speedLabelMenu(double value);
// "Auto" for "auto", "Off" for "no", else title · language, else "Track <id>".
QString trackLabel(const QString& id, const QString& title, const QString& language);
// Seconds with one decimal, "+" above zero, then "s": +0.5s, 0.0s, -1.5s.
QString offsetLabel(int milliseconds);
// The tooltip of a control: "label (key)" while hints are on.
QString hint(const QString& label, const QString& key, bool hintsOn);
// formatClock of the duration when it has a millisecond, else the stored text,
// else "--:--".
QString durationLabel(double durationSeconds, const QString& storedText);

} // namespace PlayerOptions

// The option lists and control texts for the player's views.
class PlayerControlTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(LabelledValueModel* speeds READ speeds CONSTANT)
    Q_PROPERTY(LabelledValueModel* aspects READ aspects CONSTANT)
    Q_PROPERTY(LabelledValueModel* zooms READ zooms CONSTANT)
    Q_PROPERTY(LabelledValueModel* qualities READ qualities CONSTANT)
    Q_PROPERTY(double sameValue READ sameValue CONSTANT)

public:
    explicit PlayerControlTexts(QObject* parent = nullptr);

    LabelledValueModel* speeds() { return &_speeds; }
    LabelledValueModel* aspects() { return &_aspects; }
    LabelledValueModel* zooms() { return &_zooms; }
    LabelledValueModel* qualities() { return &_qualities; }
    static double sameValue() { return PlayerOptions::kSameValue; }

    Q_INVOKABLE static QString zoomLabel(double value) { return PlayerOptions::zoomLabel(value); }
    // The aspect chip: "Auto" for "Default".
    Q_INVOKABLE static QString aspectChipLabel(const QString& label);
    Q_INVOKABLE static QString qualityLabel(int height);
    Q_INVOKABLE static QString trackLabel(const QString& id, const QString& title, const QString& language) {
        return PlayerOptions::trackLabel(id, title, language);
    }
    Q_INVOKABLE static QString offsetLabel(int milliseconds) {
        return PlayerOptions::offsetLabel(milliseconds);
    }
    Q_INVOKABLE static QString hint(const QString& label, const QString& key, bool hintsOn) {
        return PlayerOptions::hint(label, key, hintsOn);
    }
    Q_INVOKABLE static QString speedTooltip(bool hintsOn);
    // The labels of the loop and shuffle buttons.
    Q_INVOKABLE static QString loopLabel(PlaybackOrchestrator::LoopMode mode);
    Q_INVOKABLE static QString shuffleLabel(bool on);
    // The key of an action, as tooltips name it; empty without one.
    Q_INVOKABLE static QString keyName(PlayerActions::Action action);

private:
    LabelledValueModel _speeds;
    LabelledValueModel _aspects;
    LabelledValueModel _zooms;
    LabelledValueModel _qualities;
};
