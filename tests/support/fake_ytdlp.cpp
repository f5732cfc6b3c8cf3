/*
 * Steers process lookup to a linked script by changing the environment, then talks to it through
 * two files in one temporary folder: scenario.json goes in, runs.jsonl comes out. The environment
 * belongs to the whole process, so keep one object alive at a time.
 */
#include "support/fake_ytdlp.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <gtest/gtest.h>

FakeYtDlp::FakeYtDlp()
    : _savedPath(qgetenv("PATH")) {
    const QString script = QStringLiteral(CORVANEL_TEST_FIXTURES "/fake_yt_dlp.py");
    // ASSERT_TRUE returns from the function, which a constructor does not allow, so a failed link
    // is recorded and setup goes on.
    EXPECT_TRUE(QFile::link(script, _dir.filePath(QStringLiteral("yt-dlp"))));
    qputenv("PATH", QFile::encodeName(_dir.path()));
    qputenv("FAKE_YTDLP_RECORD", QFile::encodeName(_dir.filePath(QStringLiteral("runs.jsonl"))));
    qputenv("FAKE_YTDLP_SCENARIO", QFile::encodeName(_dir.filePath(QStringLiteral("scenario.json"))));
    setScenario({});
}

FakeYtDlp::~FakeYtDlp() {
    qputenv("PATH", _savedPath);
    qunsetenv("FAKE_YTDLP_RECORD");
    qunsetenv("FAKE_YTDLP_SCENARIO");
}

void FakeYtDlp::setScenario(const QJsonObject& scenario) {
    QFile file(_dir.filePath(QStringLiteral("scenario.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(scenario).toJson());
}

QString FakeYtDlp::playlistLine(const QJsonObject& fields) {
    // The compact form has no line breaks; the indented default would spread one entry over
    // several lines.
    return QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact));
}

void FakeYtDlp::forgetRuns() {
    QFile::remove(_dir.filePath(QStringLiteral("runs.jsonl")));
}

void FakeYtDlp::remove() {
    // Deletes only the link; the script it points to stays.
    QFile::remove(_dir.filePath(QStringLiteral("yt-dlp")));
}

namespace {
QList<QJsonObject> records(const QString& path) {
    QList<QJsonObject> result;
    QFile file(path);
    // A missing file, as after forgetRuns(), counts as no runs.
    if (!file.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Text ending in a newline splits with an empty last piece: "a\nb\n" gives "a", "b" and
        // "".
        if (!line.isEmpty())
            result << QJsonDocument::fromJson(line).object();
    }
    return result;
}
} // namespace

QList<QStringList> FakeYtDlp::runs() const {
    QList<QStringList> result;
    for (const QJsonObject& record : records(_dir.filePath(QStringLiteral("runs.jsonl"))))
        result << record.value(QStringLiteral("args")).toVariant().toStringList();
    return result;
}

QList<qint64> FakeYtDlp::pids() const {
    QList<qint64> result;
    for (const QJsonObject& record : records(_dir.filePath(QStringLiteral("runs.jsonl"))))
        result << record.value(QStringLiteral("pid")).toInteger();
    return result;
}

bool processExists(qint64 pid) {
    // Relies on Linux's /proc, where a zombie keeps its entry until it is reaped.
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}
