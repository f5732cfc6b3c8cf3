/*
 * Keeps one probe answer per path and gives it back only while the entry's size and modification
 * time equal the recorded ones; applyTo() uses that lookup to fill in whole lists.
 */
#include "services/scan/remembered_probes.h"

namespace {

// An invalid time becomes 0 both when storing and when looking up, so such a file can still match
// its record.
qint64 modifiedMsOf(const LocalVideoEntry& entry) {
    return entry.modified.isValid() ? entry.modified.toMSecsSinceEpoch() : 0;
}

} // namespace

const ProbedMetadata* RememberedProbes::find(const LocalVideoEntry& entry) const {
    const auto record = _byPath.constFind(entry.path);
    if (record == _byPath.cend() || record->sizeBytes != entry.sizeBytes ||
        record->modifiedMs != modifiedMsOf(entry))
        return nullptr;
    return &record->probed;
}

void RememberedProbes::remember(const LocalVideoEntry& entry, const ProbedMetadata& probed) {
    if (probed.status == ProbedMetadata::Status::unknown)
        return;
    _byPath.insert(entry.path, Record{entry.sizeBytes, modifiedMsOf(entry), probed});
}

void RememberedProbes::applyTo(QList<LocalVideoEntry>& entries) const {
    if (_byPath.isEmpty())
        return;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Looked up through at(), so that a shared list is copied only if an entry really changes.
        const ProbedMetadata* probed = find(entries.at(i));
        if (probed && probed->found())
            applyMetadata(entries[i], probed->metadata);
    }
}

// Fields the metadata lacks keep the entry's value.
void RememberedProbes::applyMetadata(LocalVideoEntry& entry, const VideoMetadata& metadata) {
    if (metadata.duration)
        entry.duration = metadata.duration;
    if (metadata.durationSeconds)
        entry.durationSeconds = metadata.durationSeconds;
    if (metadata.resolution)
        entry.resolution = metadata.resolution;
}
