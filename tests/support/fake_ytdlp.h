#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

// Puts the scripted stand-in for yt-dlp (tests/fixtures/fake_yt_dlp.py) on PATH as
// "yt-dlp" for the life of the object, with PATH holding nothing else, so no test
// ever reaches an installed tool or the network.
class FakeYtDlp {
public:
    FakeYtDlp();
    ~FakeYtDlp();
    FakeYtDlp(const FakeYtDlp&) = delete;
    FakeYtDlp& operator=(const FakeYtDlp&) = delete;

    // The scenario the script plays (see the script for its form).
    void setScenario(const QJsonObject& scenario);
    // Shorthands: every run plays `step`; the runs play `steps` in order.
    void always(const QJsonObject& step) { setScenario({{"default", step}}); }
    void inOrder(const QJsonArray& steps) { setScenario({{"runs", steps}}); }
    // One line of a playlist run as the tool prints it: the entry's fields
    // ("playlist_id", "playlist_title", "id", "title", …) as one JSON object.
    static QString playlistLine(const QJsonObject& fields);

    // Takes the tool off PATH (a missing program).
    void remove();
    // Forgets the runs so far; the next run plays the scenario's first step.
    void forgetRuns();

    // The argument lists of the runs so far, in start order.
    QList<QStringList> runs() const;
    // The process ids of the runs so far.
    QList<qint64> pids() const;

private:
    QTemporaryDir _dir;
    QByteArray _savedPath;
};

// True while a process with this id exists, a zombie included.
bool processExists(qint64 pid);
