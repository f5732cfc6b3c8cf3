/*
 * Lets code that opens dialogs run in a test without a user. Each override records the call, then
 * completes its coroutine at once with the matching answer field, so the awaiting code goes
 * straight on. Answers are read at the time of the call and are not used up: one serves every
 * later call until the test changes it.
 */
#pragma once

#include "screens/dialogs.h"

#include <QObject>
#include <QStringList>

// Dialogs answered from a script, recording what was asked.
class ScriptedDialogs : public QObject, public Dialogs {
public:
    // Answers.
    std::optional<bool> resumeAnswer;
    bool scanAllDrivesAnswer = false;
    FilePick pick;
    std::optional<QString> downloaded;

    // What was asked.
    QStringList resumeTexts;
    // Holds the latest call's value only, while resumeTexts keeps one entry per call.
    bool resumeCancelOffered = false;
    int shortcutsShown = 0;
    QList<PlaylistAddition> additions;
    // One entry per call: adding three videos together gives a single list of three.
    QList<QList<PlaylistAddition>> bulkAdditions;
    int picks = 0;
    QStringList pickFolders;
    QStringList queries;
    QStringList unsupportedMessages;
    int scanAllDrivesAsked = 0;

    QCoro::Task<std::optional<bool>> showResumeDialog(QString text, bool showCancel) override {
        resumeTexts.append(text);
        resumeCancelOffered = showCancel;
        // Unless the test sets it, this is an empty optional, not false.
        co_return resumeAnswer;
    }
    QCoro::Task<> showKeyboardShortcutsDialog() override {
        ++shortcutsShown;
        co_return;
    }
    QCoro::Task<> showAddToPlaylistDialog(PlaylistAddition video) override {
        additions.append(video);
        co_return;
    }
    QCoro::Task<> showBulkAddToPlaylistDialog(QList<PlaylistAddition> videos) override {
        bulkAdditions.append(videos);
        co_return;
    }
    QCoro::Task<FilePick> chooseSubtitleFile(QString folder) override {
        ++picks;
        pickFolders << folder;
        co_return pick;
    }
    QCoro::Task<std::optional<QString>> showOnlineSubtitleSearchDialog(QString query) override {
        queries << query;
        co_return downloaded;
    }
    QCoro::Task<> showUnsupportedLinkDialog(QString message) override {
        unsupportedMessages.append(message);
        co_return;
    }
    QCoro::Task<bool> confirmScanAllDrives() override {
        ++scanAllDrivesAsked;
        co_return scanAllDrivesAnswer;
    }
};
