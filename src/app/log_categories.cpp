/*
 * Defines the categories the header declares; each logs from info level up, so debug messages stay
 * off by default.
 */
#include "app/log_categories.h"

Q_LOGGING_CATEGORY(lcApp, "corvanel.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayer, "corvanel.player", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPip, "corvanel.pip", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSingleInstance, "corvanel.singleinstance", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMpris, "corvanel.mpris", QtInfoMsg)
Q_LOGGING_CATEGORY(lcScreenSaver, "corvanel.screensaver", QtInfoMsg)
