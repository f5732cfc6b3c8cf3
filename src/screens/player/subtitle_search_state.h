#pragma once

#include "app/online_subtitles.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

// The online subtitle search dialog: a query and a language, the hits of the
// subtitle service, and the download of the one the user picks. Opening with a
// query searches at once; a finished download ends the dialog with its path.
class SubtitleSearchState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OnlineSubtitles* subtitles READ subtitles WRITE setSubtitles NOTIFY subtitlesChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // A language code of `languages`; "all" for every language.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    // [{code, label}] in menu order.
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    // Replaces the result list while not empty.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    // [{fileName, detail}] in the service's order.
    Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
    // The row being downloaded, or -1.
    Q_PROPERTY(int downloadingIndex READ downloadingIndex NOTIFY downloadingIndexChanged)

public:
    static const QString kAllLanguages;

    explicit SubtitleSearchState(QObject* parent = nullptr);

    OnlineSubtitles* subtitles() const { return _subtitles; }
    void setSubtitles(OnlineSubtitles* subtitles);
    const QString& query() const { return _query; }
    void setQuery(const QString& query);
    const QString& language() const { return _language; }
    void setLanguage(const QString& language);
    static QVariantList languages();
    bool searching() const { return _searching; }
    const QString& message() const { return _message; }
    QVariantList results() const;
    int downloadingIndex() const { return _downloadingIndex; }

    // The dialog opened: searches when the query is not empty.
    Q_INVOKABLE void start();
    Q_INVOKABLE void search();
    // Downloads the hit in that row unless a download is running.
    Q_INVOKABLE void download(int index);

    QCoro::Task<> runSearch();
    QCoro::Task<> runDownload(int index);

signals:
    void subtitlesChanged();
    void queryChanged();
    void languageChanged();
    void searchingChanged();
    void messageChanged();
    void resultsChanged();
    void downloadingIndexChanged();
    // The subtitle file is saved: the dialog closes with its path.
    void downloaded(const QString& path);

private:
    void setSearching(bool searching);
    void setMessage(const QString& message);
    void setResults(const QList<SubtitleResult>& results);
    void setDownloadingIndex(int index);

    QPointer<OnlineSubtitles> _subtitles;
    QString _query;
    QString _language = kAllLanguages;
    bool _searching = false;
    QString _message;
    QList<SubtitleResult> _results;
    int _downloadingIndex = -1;
};
