// Apart from the check itself, which the fuzz targets build without coroutines.
#include "services/subtitles/subtitle_file_check.h"

#include <QCoroFuture>
#include <QtConcurrent>

QCoro::Task<SubtitleFileCheck::Verdict> SubtitleFileCheck::checkInBackground(QString path) {
    QFuture<Verdict> running = QtConcurrent::run([path] { return check(path); });
    const Verdict verdict = co_await running;
    co_return verdict;
}
