#pragma once

#include <QLoggingCategory>

// This layer's logging categories; see support/log_categories.h for how they behave.
// [Corvanel]: the program's start and end, termination signals
Q_DECLARE_LOGGING_CATEGORY(lcMain)
// [DataProtection]: the key that protects stored secrets
Q_DECLARE_LOGGING_CATEGORY(lcDataProtection)
