#pragma once

#include <QLoggingCategory>

struct mpv_event_log_message;

// mpv's own log lines through a Qt logging category: mpv is asked for no more
// detail than the category shows, and each line goes out at the matching Qt level.
namespace MpvLog {

// The level to ask mpv for (mpv_request_log_messages): the most detailed one
// `category` shows (debug lines bring mpv's verbose ones), never less than errors,
// which explain a failed open.
const char* requestedLevel(const QLoggingCategory& category);

// Fatal and error lines are critical, warnings warnings, information information,
// the rest debug. So are the errors of a hardware decoder's probe: mpv tries one
// device after another, and each that this system lacks says so at error level,
// though nothing failed (the decoder mpv settles on is a verbose line of its own).
QtMsgType qtType(const mpv_event_log_message& message);

// Writes `message` to `category` at its Qt level, as "<tag> mpv/<module>: <text>".
void write(const QLoggingCategory& category, const char* tag, const mpv_event_log_message& message);

} // namespace MpvLog
