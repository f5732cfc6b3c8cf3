#pragma once

#include "screens/dialogs.h"

#include <QObject>
#include <QStringList>

// Dialogs answered from a script, recording what was asked.
class ScriptedDialogs : public QObject, public Dialogs {
public:
    std::optional<bool> resumeAnswer;
    bool scanAllDrivesAnswer = false;

    QStringList resumeTexts;
    QStringList unsupportedMessages;
    QList<QList<PlaylistAddition>> bulkAdditions;
    int scanAllDrivesAsked = 0;

    QCoro::Task<std::optional<bool>> showResumeDialog(QString text, bool) override {
        resumeTexts.append(text);
        co_return resumeAnswer;
    }
    QCoro::Task<> showKeyboardShortcutsDialog() override { co_return; }
    QCoro::Task<> showAddToPlaylistDialog(PlaylistAddition) override { co_return; }
    QCoro::Task<> showBulkAddToPlaylistDialog(QList<PlaylistAddition> videos) override {
        bulkAdditions.append(videos);
        co_return;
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
