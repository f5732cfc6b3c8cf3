/*
 * Builds the option lists and the texts of the player's menus and controls. The helpers in the
 * unnamed namespace pair each value with its label, and the PlayerControlTexts constructor runs
 * them once to fill its four models, so their translations are looked up at that moment. The
 * remaining functions keep no state and work out their text at each call.
 */
#include "screens/player/player_options.h"

#include "app/playback/playback_tuning.h"
#include "app/playback/player_actions.h"
#include "app/playback/player_texts.h"
#include "models/formatting.h"
#include "services/online/ytdlp_service.h"

#include <QCoreApplication>
#include <cmath>

namespace {

QList<LabelledValueModel::Entry> speedOptions() {
    QList<LabelledValueModel::Entry> options;
    for (double speed : PlayerOptions::kSpeeds)
        options.append({speed, PlayerOptions::speedLabelMenu(speed)});
    return options;
}

QList<LabelledValueModel::Entry> aspectOptions() {
    QList<LabelledValueModel::Entry> options;
    // The first label is also the value that sets no ratio; only its text is translated.
    for (const QString& label : PlaybackTuning::aspectLabels())
        options.append(
            {label, label == QLatin1String("Default") ? PlayerControlTexts::tr("Default") : label});
    return options;
}

QList<LabelledValueModel::Entry> zoomOptions() {
    QList<LabelledValueModel::Entry> options;
    for (double zoom : PlayerOptions::kZooms)
        options.append({zoom, PlayerOptions::zoomLabel(zoom)});
    return options;
}

// Labels come from the same YtDlpService call as PlayerControlTexts::qualityLabel, so a height
// reads alike in the list and outside it.
QList<LabelledValueModel::Entry> qualityOptions() {
    QList<LabelledValueModel::Entry> options;
    for (int height : PlayerOptions::kQualities)
        options.append({height, YtDlpService::qualityLabel(height)});
    return options;
}

} // namespace

QString PlayerOptions::zoomLabel(double value) {
    return Formatting::formatFactor(value);
}

QString PlayerOptions::speedLabelMenu(double value) {
    // The comparison is exact, so 1.0 reads "Normal" here while the zoom list shows the same
    // number as 1x.
    return value == 1.0 ? QCoreApplication::translate("PlayerOptions", "Normal") : zoomLabel(value);
}

QString PlayerOptions::trackLabel(const QString& id, const QString& title, const QString& language) {
    // The two special ids are tested before the title and language, which are ignored for them.
    if (id == QLatin1String("auto"))
        return QCoreApplication::translate("PlayerOptions", "Auto");
    if (id == QLatin1String("no"))
        return QCoreApplication::translate("PlayerOptions", "Off");
    QStringList parts;
    // Empty parts are dropped before joining, so no separator is left dangling: "Commentary" with
    // "en" gives "Commentary · en", an empty title gives "en", and id 3 with neither gives "Track
    // 3".
    for (const QString& part : {title, language}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.isEmpty() ? QCoreApplication::translate("PlayerOptions", "Track %1").arg(id)
                           : parts.join(QStringLiteral(" · "));
}

QString PlayerOptions::offsetLabel(int milliseconds) {
    // Dividing by 1000.0 keeps the fraction: 1500 becomes +1.5s. A negative number brings its own
    // sign, so only the plus is added by hand.
    const QString seconds = Formatting::formatDecimal(milliseconds / 1000.0, 1);
    return QCoreApplication::translate("PlayerOptions", "%1s")
        .arg((milliseconds > 0 ? QStringLiteral("+") : QString()) + seconds);
}

QString PlayerOptions::hint(const QString& label, const QString& key, bool hintsOn) {
    return hintsOn ? label + QStringLiteral(" (") + key + u')' : label;
}

QString PlayerOptions::durationLabel(double durationSeconds, const QString& storedText) {
    // Anything below a millisecond, zero and NaN included, counts as unknown and falls through to
    // the stored text. Known durations are floored, so 59.9 shows the clock of 59 seconds.
    if (durationSeconds * 1000 >= 1)
        return Formatting::formatClock(qint64(std::floor(durationSeconds)));
    return storedText.isEmpty() ? QStringLiteral("--:--") : storedText;
}

PlayerControlTexts::PlayerControlTexts(QObject* parent)
    : QObject(parent)
    , _speeds(speedOptions())
    , _aspects(aspectOptions())
    , _zooms(zoomOptions())
    , _qualities(qualityOptions()) {}

QString PlayerControlTexts::aspectChipLabel(const QString& label) {
    // Compares with the untranslated value that the aspect list stores, not with the translated
    // text it shows.
    return label == QLatin1String("Default") ? tr("Auto") : label;
}

QString PlayerControlTexts::qualityLabel(int height) {
    return YtDlpService::qualityLabel(height);
}

QString PlayerControlTexts::speedTooltip(bool hintsOn) {
    return hintsOn ? tr("Playback speed  (use < and > keys)") : tr("Playback speed");
}

QString PlayerControlTexts::loopLabel(PlaybackOrchestrator::LoopMode mode) {
    return PlayerTexts::loopLabel(int(mode));
}

QString PlayerControlTexts::shuffleLabel(bool on) {
    return PlayerTexts::shuffleLabel(on);
}

QString PlayerControlTexts::keyName(PlayerActions::Action action) {
    return PlayerActions::keyName(action);
}
