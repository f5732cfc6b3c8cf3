#pragma once

#include "database/base_repository.h"
#include "models/ytdlp_types.h"

#include <QList>
#include <QPair>
#include <QString>

// The resolver's two cache tables, url_cache (streams) and metadata_cache. `now`
// and `expiresAt` are the stored local-time text form (StreamExpiry::toText),
// computed by the caller so that every time rule reads the one injectable clock.
class YtDlpCacheRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // Rows kept in each table; older rows (by cached_at) are pruned beyond this.
    static constexpr int kRowLimit = 500;

    // The unexpired rows.
    struct Loaded {
        QList<QPair<QString, YtDlpResult>> streams;
        QList<QPair<QString, YtDlpMetadata>> metadata;
    };

    QCoro::Task<> saveStream(const QString& url, const YtDlpResult& result, const QString& expiresAt) const;
    QCoro::Task<> saveMetadata(const QString& url, const YtDlpMetadata& metadata,
                               const QString& expiresAt) const;
    // Deletes expired rows, then the oldest rows beyond kRowLimit, in both tables.
    QCoro::Task<> prune(const QString& now) const;
    QCoro::Task<Loaded> load(const QString& now) const;
    QCoro::Task<> deleteStream(const QString& url) const;
    QCoro::Task<> clear() const;
};
