#pragma once

// The program's own set-up around its application object, as its main() does, for
// the benchmark programs that open its windows.

#include "app/graphics_backend.h"

#include <QFont>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickStyle>
#include <QQuickWindow>
#include <clocale>

// The benchmark programs' own failures.
inline const QLoggingCategory& lcBench() {
    static const QLoggingCategory category("corvanel.bench", QtInfoMsg);
    return category;
}

// Before the application object: the scene graph the program chooses.
inline void chooseProgramGraphics() {
    if (const auto api = GraphicsBackend::choose())
        QQuickWindow::setGraphicsApi(*api);
}

// After it: the C number format libmpv parses with, the name, the style and the font.
inline void applyProgramLook() {
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setApplicationName(QStringLiteral("corvanel"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));
}
