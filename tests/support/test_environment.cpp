/*
 * Redirects the process's environment variables and working directory into one temporary tree,
 * which lives until cleanUp() deletes it. isolate() has to run before other code looks up these
 * paths.
 */
#include "support/test_environment.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace TestEnvironment {
namespace {
std::unique_ptr<QTemporaryDir>& root() {
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void setFolder(const char* variable, const QString& path, QFile::Permissions permissions = {}) {
    QDir().mkpath(path);
    // Empty permissions leave the folder as mkpath() made it.
    if (permissions)
        QFile::setPermissions(path, permissions);
    qputenv(variable, QFile::encodeName(path));
}
} // namespace

void isolate() {
    root() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/corvanel-test-XXXXXX"));
    const QString base = root()->path();
    setFolder("HOME", base + QStringLiteral("/home"));
    setFolder("XDG_DATA_HOME", base + QStringLiteral("/home/.local/share"));
    setFolder("XDG_CONFIG_HOME", base + QStringLiteral("/home/.config"));
    setFolder("XDG_CACHE_HOME", base + QStringLiteral("/home/.cache"));
    // The XDG specification wants the runtime folder open to its owner alone.
    setFolder("XDG_RUNTIME_DIR", base + QStringLiteral("/runtime"),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Works only after the HOME call above has created the folder.
    QDir::setCurrent(base + QStringLiteral("/home"));
}

void cleanUp() {
    root().reset();
}

QString home() {
    return qEnvironmentVariable("HOME");
}

} // namespace TestEnvironment
