#pragma once

// Tells the QML engine's and Qt Quick's warnings apart from the program's own log
// lines, so that tests can fail on them.
#include <QString>
#include <QtGlobal>

bool isViewWarning(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Fails the test run when a view warning is logged: installed once by the tests'
// main, it names the test that was running and prints the warning. Handlers that
// tests install on top of it (log captures) pass their lines on to it.
namespace ViewWarningGuard {
void install();
// The tests during which a view warning was logged; the run fails when not empty.
int failedTests();
} // namespace ViewWarningGuard
