#pragma once

#include <QLoggingCategory>

// The logging categories of this layer. Every layer declares its own in its
// log_categories.h; each shows warnings and information (the engine's, warnings
// only) and hides its debug lines unless QT_LOGGING_RULES turns them on (for
// example "corvanel.engine.debug=true").
// A line keeps its bracketed tag at the start, whatever its category.

// The steps from a play request to the first drawn frame, for finding where a start
// spends its time. Off by default; QT_LOGGING_RULES="corvanel.playstart.debug=true"
// with a QT_MESSAGE_PATTERN holding %{time process} shows them with their times.
Q_DECLARE_LOGGING_CATEGORY(lcPlayStart)
