/*
 * Runs an online subtitle search and the download of one hit, and publishes their progress as
 * properties. search() and download() hand coroutines to detach(); each coroutine sets its busy
 * marker, awaits the service, checks that the object still exists, then clears the marker and
 * reports rows, a message or the file's path. The raw hits and the shown rows are filled together
 * in one order, so a row number from the view also addresses the hit to download.
 */
#include "screens/player/subtitle_search_state.h"

#include "app/playback/player_texts.h"
#include "models/formatting.h"
#include "screens/log_categories.h"
#include "support/async.h"

#include <QDebug>

namespace {

// The names are only marked for translation here; the constructor translates them once, in the
// same context. The menu keeps this order.
const std::pair<const char*, const char*> kLanguages[] = {
    {"all", QT_TRANSLATE_NOOP("SubtitleSearchState", "All Languages")},
    {"eng", QT_TRANSLATE_NOOP("SubtitleSearchState", "English")},
    {"hin", QT_TRANSLATE_NOOP("SubtitleSearchState", "Hindi")},
    {"tam", QT_TRANSLATE_NOOP("SubtitleSearchState", "Tamil")},
    {"tel", QT_TRANSLATE_NOOP("SubtitleSearchState", "Telugu")},
    {"mal", QT_TRANSLATE_NOOP("SubtitleSearchState", "Malayalam")},
    {"kan", QT_TRANSLATE_NOOP("SubtitleSearchState", "Kannada")},
    {"fra", QT_TRANSLATE_NOOP("SubtitleSearchState", "French")},
    {"deu", QT_TRANSLATE_NOOP("SubtitleSearchState", "German")},
    {"spa", QT_TRANSLATE_NOOP("SubtitleSearchState", "Spanish")},
    {"por", QT_TRANSLATE_NOOP("SubtitleSearchState", "Portuguese")},
    {"ita", QT_TRANSLATE_NOOP("SubtitleSearchState", "Italian")},
    {"jpn", QT_TRANSLATE_NOOP("SubtitleSearchState", "Japanese")},
    {"kor", QT_TRANSLATE_NOOP("SubtitleSearchState", "Korean")},
    {"zho", QT_TRANSLATE_NOOP("SubtitleSearchState", "Chinese")},
    {"ara", QT_TRANSLATE_NOOP("SubtitleSearchState", "Arabic")},
    {"rus", QT_TRANSLATE_NOOP("SubtitleSearchState", "Russian")},
};

} // namespace

// Must equal the code of the table's first entry, because runSearch() compares the chosen code
// with it.
const QString SubtitleSearchState::kAllLanguages = QStringLiteral("all");

SubtitleSearchState::SubtitleSearchState(QObject* parent)
    : QObject(parent) {
    QList<LabelledValueModel::Entry> languages;
    for (const auto& [code, label] : kLanguages)
        languages.append({QString::fromLatin1(code), tr(label)});
    _languages.setEntries(std::move(languages));
}

void SubtitleSearchState::setSubtitles(OnlineSubtitles* subtitles) {
    if (_subtitles == subtitles)
        return;
    _subtitles = subtitles;
    emit subtitlesChanged();
}

// std::exchange stores the new text and returns the old one, so the signal goes out only on a real
// change.
void SubtitleSearchState::setQuery(const QString& query) {
    if (std::exchange(_query, query) != query)
        emit queryChanged();
}

void SubtitleSearchState::setLanguage(const QString& language) {
    if (std::exchange(_language, language) != language)
        emit languageChanged();
}

void SubtitleSearchState::start() {
    if (!_query.trimmed().isEmpty())
        search();
}

void SubtitleSearchState::search() {
    corvanel::detach(runSearch(), lcSubtitleSearch, "[SubtitleSearch]");
}

void SubtitleSearchState::download(int index) {
    corvanel::detach(runDownload(index), lcSubtitleSearch, "[SubtitleSearch]");
}

QCoro::Task<> SubtitleSearchState::runSearch() {
    const QString query = _query.trimmed();
    // A blank query or a missing service ends the run before any state changes, so earlier hits
    // stay listed.
    if (query.isEmpty() || !_subtitles)
        co_return;
    setSearching(true);
    setMessage({});
    // Emptied before the wait, so download() rejects a row number of the old list by its range
    // check.
    setResults({});
    // No value stands for all languages; a code such as "hin" is passed on as it is.
    const std::optional<QString> language =
        _language == kAllLanguages ? std::nullopt : std::optional<QString>(_language);
    QPointer<SubtitleSearchState> self(this);
    QList<SubtitleResult> found;
    // Kept apart from the empty list: a failed search also leaves no hits, but must show a
    // different message.
    bool failed = false;
    try {
        found = co_await _subtitles->service().search(query, language);
    } catch (const std::exception& error) {
        qCWarning(lcSubtitleSearch).noquote() << "[SubtitleSearch] Search failed:" << error.what();
        failed = true;
    }
    // The object can be destroyed during the wait, so no member may be used before this check; the
    // locals live in the coroutine.
    if (!self)
        co_return;
    setSearching(false);
    setResults(found);
    if (failed)
        setMessage(PlayerTexts::searchFailed());
    else if (found.isEmpty())
        setMessage(PlayerTexts::searchNoResults());
}

QCoro::Task<> SubtitleSearchState::runDownload(int index) {
    // One download at a time, with -1 meaning idle. With 5 hits, rows 0 to 4 pass.
    if (_downloadingIndex >= 0 || index < 0 || index >= _results.size() || !_subtitles)
        co_return;
    setDownloadingIndex(index);
    QPointer<SubtitleSearchState> self(this);
    std::optional<QString> path;
    QString failure;
    try {
        path = co_await _subtitles->service().download(_results.at(index));
        if (!path)
            failure = PlayerTexts::downloadNothing();
    } catch (const SubtitleDownloadException& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = PlayerTexts::downloadFailedPrefix() + QString::fromStdString(error.what());
    }
    if (!self)
        co_return;
    // Idle again before the signal, so a slot may start another download. No member is touched
    // after the signal.
    setDownloadingIndex(-1);
    if (path)
        emit downloaded(*path);
    else
        setMessage(failure);
}

void SubtitleSearchState::setSearching(bool searching) {
    if (std::exchange(_searching, searching) != searching)
        emit searchingChanged();
}

void SubtitleSearchState::setMessage(const QString& message) {
    if (std::exchange(_message, message) != message)
        emit messageChanged();
}

void SubtitleSearchState::setResults(const QList<SubtitleResult>& results) {
    _results = results;
    QList<LabelledValueModel::Entry> rows;
    for (const SubtitleResult& result : results)
        rows.append({result.language + QStringLiteral("  \u00b7  \u2193 ") +
                         Formatting::formatNumber(result.downloadCount),
                     result.fileName});
    _resultRows.setEntries(std::move(rows));
}

void SubtitleSearchState::setDownloadingIndex(int index) {
    if (std::exchange(_downloadingIndex, index) != index)
        emit downloadingIndexChanged();
}
