#include "screens/player/player_options.h"

#include "app/playback/playback_tuning.h"
#include "app/playback/player_actions.h"
#include "app/playback/player_texts.h"
#include "models/formatting.h"
#include "services/online/ytdlp_service.h"

#include <QCoreApplication>
#include <QVariantMap>
#include <cmath>

namespace {

QVariantMap entry(const QVariant& value, const QString& label) {
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

} // namespace

QString PlayerOptions::zoomLabel(double value) {
    return Formatting::formatFactor(value);
}

QString PlayerOptions::speedLabelMenu(double value) {
    return value == 1.0 ? QCoreApplication::translate("PlayerOptions", "Normal") : zoomLabel(value);
}

QString PlayerOptions::trackLabel(const QString& id, const QString& title, const QString& language) {
    if (id == QLatin1String("auto"))
        return QCoreApplication::translate("PlayerOptions", "Auto");
    if (id == QLatin1String("no"))
        return QCoreApplication::translate("PlayerOptions", "Off");
    QStringList parts;
    for (const QString& part : {title, language}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.isEmpty() ? QCoreApplication::translate("PlayerOptions", "Track %1").arg(id)
                           : parts.join(QStringLiteral(" · "));
}

QString PlayerOptions::offsetLabel(int milliseconds) {
    const QString seconds = Formatting::formatDecimal(milliseconds / 1000.0, 1);
    return QCoreApplication::translate("PlayerOptions", "%1s")
        .arg((milliseconds > 0 ? QStringLiteral("+") : QString()) + seconds);
}

QString PlayerOptions::hint(const QString& label, const QString& key, bool hintsOn) {
    return hintsOn ? label + QStringLiteral(" (") + key + u')' : label;
}

QString PlayerOptions::durationLabel(double durationSeconds, const QString& storedText) {
    if (durationSeconds * 1000 >= 1)
        return Formatting::formatClock(qint64(std::floor(durationSeconds)));
    return storedText.isEmpty() ? QStringLiteral("--:--") : storedText;
}

QVariantList PlayerControlTexts::speeds() {
    QVariantList list;
    for (double speed : PlayerOptions::kSpeeds)
        list.append(entry(speed, PlayerOptions::speedLabelMenu(speed)));
    return list;
}

QVariantList PlayerControlTexts::aspects() {
    QVariantList list;
    // The first label is also the value that sets no ratio; only its text is translated.
    for (const QString& label : PlaybackTuning::aspectLabels())
        list.append(entry(label, label == QLatin1String("Default") ? tr("Default") : label));
    return list;
}

QVariantList PlayerControlTexts::zooms() {
    QVariantList list;
    for (double zoom : PlayerOptions::kZooms)
        list.append(entry(zoom, PlayerOptions::zoomLabel(zoom)));
    return list;
}

QVariantList PlayerControlTexts::qualities() {
    QVariantList list;
    for (int height : PlayerOptions::kQualities)
        list.append(entry(height, YtDlpService::qualityLabel(height)));
    return list;
}

QString PlayerControlTexts::aspectChipLabel(const QString& label) {
    return label == QLatin1String("Default") ? tr("Auto") : label;
}

QString PlayerControlTexts::qualityLabel(int height) {
    return YtDlpService::qualityLabel(height);
}

QString PlayerControlTexts::speedTooltip(bool hintsOn) {
    return hintsOn ? tr("Playback speed  (use < and > keys)") : tr("Playback speed");
}

QString PlayerControlTexts::loopLabel(int mode) {
    return PlayerTexts::loopLabel(mode);
}

QString PlayerControlTexts::shuffleLabel(bool on) {
    return PlayerTexts::shuffleLabel(on);
}

QString PlayerControlTexts::keyName(int action) {
    return PlayerActions::keyName(PlayerActions::Action(action));
}
