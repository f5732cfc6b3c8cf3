/*
 * Carries mpv's log messages into a Qt logging category. The category's enabled levels decide how
 * much mpv is asked for; each message that arrives is then given a Qt level, dropped if the
 * category hides that level, and printed otherwise. Nothing is kept between calls.
 */
#include "mpv/mpv_log.h"

#include "mpv/mpv_properties.h"

#include <QDebug>
#include <mpv/client.h>

namespace {

// The modules that speak while mpv creates a hardware decoder's device: FFmpeg's
// device context (a missing libcuda, say) and libva, through mpv's VA-API module.
bool isDeviceProbe(const mpv_event_log_message& message) {
    const QLatin1StringView prefix(message.prefix);
    return prefix == MpvValue::LogPrefixVaapi ||
           (prefix == MpvValue::LogPrefixFfmpeg &&
            QLatin1StringView(message.text).startsWith(MpvValue::LogTextDeviceContext));
}

} // namespace

namespace MpvLog {

const char* requestedLevel(const QLoggingCategory& category) {
    if (category.isDebugEnabled())
        return MpvValue::LogLevelVerbose.data();
    if (category.isInfoEnabled())
        return MpvValue::LogLevelInfo.data();
    if (category.isWarningEnabled())
        return MpvValue::LogLevelWarn.data();
    return MpvValue::LogLevelError.data();
}

QtMsgType qtType(const mpv_event_log_message& message) {
    // mpv's level numbers grow with detail (error 20, warn 30, info 40), so 30 fails the first two
    // tests, passes the third and becomes a warning. The probe check belongs in the first test,
    // since those lines arrive at error level and would end up critical.
    if (message.log_level > MPV_LOG_LEVEL_INFO || isDeviceProbe(message))
        return QtDebugMsg;
    if (message.log_level > MPV_LOG_LEVEL_WARN)
        return QtInfoMsg;
    if (message.log_level > MPV_LOG_LEVEL_ERROR)
        return QtWarningMsg;
    return QtCriticalMsg;
}

void write(const QLoggingCategory& category, const char* tag, const mpv_event_log_message& message) {
    const QtMsgType type = qtType(message);
    // Still needed after requestedLevel: a probe's error line reaches a category that shows only
    // errors, but counts as debug here.
    if (!category.isEnabled(type))
        return;
    const QString text = QString::fromUtf8(message.text).trimmed();
    if (text.isEmpty())
        return;
    // One arg() call fills all three places in a single pass, so a "%1" inside mpv's text stays as
    // it is.
    const QString line =
        QStringLiteral("%1 mpv/%2: %3").arg(QLatin1String(tag), QString::fromUtf8(message.prefix), text);
    switch (type) {
    case QtCriticalMsg:
        qCCritical(category).noquote() << line;
        break;
    case QtWarningMsg:
        qCWarning(category).noquote() << line;
        break;
    case QtInfoMsg:
        qCInfo(category).noquote() << line;
        break;
    default:
        qCDebug(category).noquote() << line;
        break;
    }
}

} // namespace MpvLog
