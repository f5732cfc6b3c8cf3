#pragma once

#include "app/online_subtitles.h"
#include "screens/labelled_value_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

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
    // The menu's languages: each code as the value of its name.
    Q_PROPERTY(LabelledValueModel* languages READ _languagesPart CONSTANT)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    // Replaces the result list while not empty.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    // The hits in the service's order: each file name as the label of its detail
    // line (language and downloads).
    Q_PROPERTY(LabelledValueModel* results READ _resultsPart CONSTANT)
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
    const LabelledValueModel& languages() const { return _languages; }
    bool searching() const { return _searching; }
    const QString& message() const { return _message; }
    LabelledValueModel& results() { return _resultRows; }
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
    void downloadingIndexChanged();
    // The subtitle file is saved: the dialog closes with its path.
    void downloaded(const QString& path);

private:
    LabelledValueModel* _languagesPart() { return &_languages; }
    LabelledValueModel* _resultsPart() { return &_resultRows; }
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
    LabelledValueModel _languages;
    LabelledValueModel _resultRows;
    int _downloadingIndex = -1;
};
