#include "platform/log_categories.h"

Q_LOGGING_CATEGORY(lcMain, "corvanel.main", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDataProtection, "corvanel.dataprotection", QtInfoMsg)
