#pragma once

#include <QLoggingCategory>

// The steps from a play request to the first drawn frame, for finding where a start
// spends its time. Off by default; QT_LOGGING_RULES="corvanel.playstart.debug=true"
// with a QT_MESSAGE_PATTERN holding %{time process} shows them with their times.
Q_DECLARE_LOGGING_CATEGORY(lcPlayStart)
