// Where the program's shared libraries come from, as the dynamic loader resolves them
// (LD_TRACE_LOADED_OBJECTS lists them without running the program).
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Library name → the file the loader takes for it, with `workingDir` as the
// working directory.
QMap<QString, QString> resolvedLibraries(const QString& workingDir) {
    QProcess loader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_TRACE_LOADED_OBJECTS", "1");
    loader.setProcessEnvironment(environment);
    loader.setWorkingDirectory(workingDir);
    loader.start(CORVANEL_EXECUTABLE, {});
    if (!loader.waitForFinished(20000))
        return {};
    QMap<QString, QString> libraries;
    // "name => /path (0x…)", or "name (0x…)" for a library the loader found by a
    // relative path; the kernel's own vDSO has no file.
    static const QRegularExpression line(R"(^\s*(\S+)(?: => (\S+))? \(0x)");
    for (const QString& text : QString::fromLocal8Bit(loader.readAllStandardOutput()).split('\n')) {
        const auto match = line.match(text);
        if (match.hasMatch() && !match.captured(1).startsWith("linux-vdso"))
            libraries.insert(match.captured(1), match.hasCaptured(2) ? match.captured(2) : match.captured(1));
    }
    return libraries;
}

// A library of the same name in the folder the program is started from is not
// loaded in place of the system's: a folder of downloads must not be able to run code
// inside the player.
TEST(LibrarySearch, theWorkingDirectoryIsNeverSearched) {
    const QTemporaryDir neutral;
    const QMap<QString, QString> system = resolvedLibraries(neutral.path());
    const QString sqlite = system.value("libsqlite3.so.0");
    ASSERT_FALSE(sqlite.isEmpty()) << "the loader listed no libsqlite3";

    const QTemporaryDir decoys;
    for (const QString& name : {QStringLiteral("libsqlite3.so.0"), QStringLiteral("libc.so.6")})
        ASSERT_TRUE(QFile::copy(system.value(name), QDir(decoys.path()).filePath(name)))
            << name.toStdString();
    const QMap<QString, QString> resolved = resolvedLibraries(decoys.path());
    ASSERT_FALSE(resolved.isEmpty());
    for (auto library = resolved.cbegin(); library != resolved.cend(); ++library) {
        EXPECT_TRUE(QFileInfo(library.value()).isAbsolute()) << library.value().toStdString();
        EXPECT_FALSE(library.value().startsWith(decoys.path())) << library.value().toStdString();
    }
    EXPECT_EQ(resolved.value("libsqlite3.so.0"), sqlite);
}

} // namespace
