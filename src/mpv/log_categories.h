#pragma once

#include <QLoggingCategory>

// This layer's logging categories; see support/log_categories.h for how they behave.
// [MpvLibrary]: loading libmpv
Q_DECLARE_LOGGING_CATEGORY(lcMpvLibrary)
