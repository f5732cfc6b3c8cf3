/*
 * Keeps one settings record in memory and mirrors it to a JSON file. Loading reads the file with a
 * size limit, parses it completely and only then replaces the record, so content that fails to
 * parse changes nothing. Saving replaces the record at once and hands it to the writer, whose
 * callback builds the JSON and swaps the file on another thread. The subtitles key takes its own
 * path: it is blanked and sealed on the way out, and unsealed on the way in. File failures are
 * logged and not thrown to the caller.
 */
#include "database/settings_service.h"

#include "database/log_categories.h"
#include "platform/app_paths.h"
#include "platform/data_protection.h"
#include "support/clock.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unistd.h>

using nlohmann::ordered_json;

namespace {

// These names are the file format. kClearKey must match the name toJson() uses for the key, since
// fileContent() blanks the key by this name.
constexpr const char* kClearKey = "openSubtitlesApiKey";
constexpr const char* kProtectedKey = "openSubtitlesApiKeyEnc";
constexpr const char* kLibrarySortKey = "librarySort";
constexpr const char* kGeometryKey = "windowGeometry";

void log(const QString& line) {
    qCWarning(lcSettings).noquote() << "[SettingsService]" << line;
}

// Treats an absent and an empty text alike, so an empty key is neither sealed nor taken for one
// that needs migrating.
bool hasText(const std::optional<QString>& value) {
    return value && !value->isEmpty();
}

// The file's content: the settings with the key blanked, then its protected form.
std::string fileContent(const PlaybackSettings& settings) {
    ordered_json json = settings.toJson();
    // Overwritten with null and not erased, so the name stays in the file at its usual place.
    json[kClearKey] = nullptr;
    std::optional<QString> sealed;
    if (hasText(settings.openSubtitlesApiKey))
        sealed = DataProtection::protect(*settings.openSubtitlesApiKey);
    json[kProtectedKey] = sealed ? ordered_json(sealed->toStdString()) : ordered_json(nullptr);
    // Keys added since go after the protected key, so the older ones keep their places.
    for (const char* later : {kLibrarySortKey}) {
        // ordered_json keeps insertion order, so erasing a member and adding it again moves it to
        // the end.
        ordered_json value = std::move(json[later]);
        json.erase(later);
        json[later] = std::move(value);
    }
    if (const std::optional<WindowGeometry>& g = settings.windowGeometry)
        json[kGeometryKey] = {{"x", g->x},
                              {"y", g->y},
                              {"width", g->width},
                              {"height", g->height},
                              {"maximized", g->maximized}};
    return json.dump();
}

// The window's place from the file; none when the key is absent or not a whole,
// well-formed place (the window then opens where it opens by default).
std::optional<WindowGeometry> readGeometry(const ordered_json& json) {
    // Problems found here give no geometry instead of an exception, so a damaged window place does
    // not cost the user the other settings.
    const auto it = json.find(kGeometryKey);
    if (it == json.end() || !it->is_object())
        return std::nullopt;
    // Accepts only whole JSON numbers: 800 passes, while 800.0 and "800" count as missing.
    const auto integer = [&](const char* key) -> std::optional<int> {
        const auto v = it->find(key);
        if (v == it->end() || !v->is_number_integer())
            return std::nullopt;
        return v->get<int>();
    };
    const auto x = integer("x"), y = integer("y"), width = integer("width"), height = integer("height");
    const auto maximized = it->find("maximized");
    // x and y may be negative, as on a screen left of the main one, but a width or height of 0 or
    // less is refused. The test against end() must stay ahead of the is_boolean() call, which
    // needs an existing member.
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0 || maximized == it->end() ||
        !maximized->is_boolean())
        return std::nullopt;
    return WindowGeometry{*x, *y, *width, *height, maximized->get<bool>()};
}

} // namespace

PlaybackSettings SettingsService::parseContent(const QByteArray& content, bool& migrate,
                                               bool& keyUnreadable) {
    // The record is flat; a deeply nested file is refused before it costs anything.
    constexpr int deepest = 16;
    const ordered_json json =
        ordered_json::parse(content.constBegin(), content.constEnd(),
                            [](int depth, nlohmann::json::parse_event_t, ordered_json&) {
                                // Throwing stops the parse at once. Returning false would only
                                // drop the value and let the parser read on. Depth 16 still
                                // passes, 17 does not.
                                if (depth > deepest)
                                    throw SettingsFormatError("its values are nested too deeply");
                                return true;
                            });
    PlaybackSettings settings = PlaybackSettings::fromJson(json);
    settings.windowGeometry = readGeometry(json);
    std::optional<QString> sealed;
    // An absent member and a null both mean that no protected key is stored; another kind of value
    // rejects the whole file.
    if (const auto it = json.find(kProtectedKey); it != json.end() && !it->is_null()) {
        if (!it->is_string())
            throw SettingsFormatError("the protected key is not text");
        sealed = QString::fromStdString(it->get<std::string>());
    }
    // An exception above leaves both flags untouched, so the caller has to initialise them.
    migrate = false;
    keyUnreadable = false;
    if (hasText(sealed)) {
        // The protected key wins over one in clear. If it cannot be unsealed the record has no key
        // at all; a clear key in the same file is not used in its place.
        settings.openSubtitlesApiKey = DataProtection::unprotect(*sealed);
        keyUnreadable = !settings.openSubtitlesApiKey;
    } else if (hasText(settings.openSubtitlesApiKey))
        migrate = true;
    else
        settings.openSubtitlesApiKey.reset();
    return settings;
}

SettingsService& SettingsService::instance() {
    // The static initialiser runs once, on the first call. The object is never deleted, so its
    // destructor cannot finish pending writes; the connection to aboutToQuit does that instead. It
    // is made only if the application object already exists at that first call.
    static SettingsService* service = [] {
        auto* created = new SettingsService(settingsFilePath()); // lives as long as the process
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, created, &SettingsService::flush);
        return created;
    }();
    return *service;
}

// The writer's callback gets its own copy of the path, taken from the member because the parameter
// has already been moved from. This relies on _filePath being declared before _writer.
SettingsService::SettingsService(QString filePath, std::chrono::milliseconds writeSpacing, QObject* parent)
    : QObject(parent)
    , _filePath(std::move(filePath))
    , _writer(
          [this, path = _filePath](const PlaybackSettings& settings) {
              // This runs on the writer's thread. The queued call makes the signal go out on the
              // thread this object belongs to.
              if (!writeSettingsFile(path, settings))
                  QMetaObject::invokeMethod(this, &SettingsService::saveFailed, Qt::QueuedConnection);
          },
          writeSpacing) {}

// _writer is the last member and so is destroyed first, while the rest of the object that its
// callback may use still exists.
SettingsService::~SettingsService() = default; // the writer finishes what is pending

QString SettingsService::settingsFilePath() {
    return AppPaths::configDir() + QStringLiteral("/settings.json");
}

void SettingsService::setSettings(const PlaybackSettings& settings) {
    // Saving or loading an equal record sends no signal. Otherwise the record is replaced before
    // the signal, so slots already read the new one.
    if (settings == _settings)
        return;
    _settings = settings;
    emit settingsChanged();
}

QCoro::Task<PlaybackSettings> SettingsService::loadSettings() {
    QFile file(_filePath);
    if (!file.exists())
        co_return _settings;
    // Checked before opening, because a folder or a pipe also passes exists(), and opening a pipe
    // can block.
    if (!QFileInfo(_filePath).isFile()) {
        log(QStringLiteral("The settings file is not a regular file and is ignored."));
        co_return _settings;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("The settings file cannot be read; the current settings stay."));
        co_return _settings;
    }
    // Asking for one byte beyond the limit tells a file of exactly 1 MiB, which is accepted, from
    // a larger one without reading the rest.
    const QByteArray content = file.read(kLargestFile + 1);
    if (content.size() > kLargestFile) {
        // Kept for the user, out of the way of the next save.
        file.close();
        const QString aside = _filePath + QStringLiteral(".corrupt-") +
                              Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // QFile::rename does not overwrite, so if the target name is already taken the file stays
        // where it is and the second message is logged.
        log(QFile::rename(_filePath, aside)
                ? QStringLiteral("The settings file is larger than 1 MiB and is ignored; it was moved to %1.")
                      .arg(aside)
                : QStringLiteral("The settings file is larger than 1 MiB and is ignored."));
        co_return _settings;
    }
    try {
        bool migrate = false;
        bool keyUnreadable = false;
        const PlaybackSettings loaded = parseContent(content, migrate, keyUnreadable);
        // Reached only after parsing succeeded, which is why the handlers below have nothing to
        // undo.
        setSettings(loaded);
        if (keyUnreadable)
            log(QStringLiteral("The stored subtitles key cannot be read; it must be entered again."));
        setStoredKeyUnreadable(keyUnreadable);
        // Rewriting the file now replaces the key in clear with its sealed form, without waiting
        // for the user to change a setting.
        if (migrate)
            co_await _writer.submit(_settings);
    } catch (const SettingsFormatError& e) {
        // This message can be logged because its wording comes from the program, unlike the
        // parser's text below.
        log(QStringLiteral("The settings file is ignored: %1.").arg(QString::fromUtf8(e.what())));
    } catch (const nlohmann::json::exception&) {
        // The parser's message may quote the file's text, which can hold the key.
        log(QStringLiteral("The settings file is not valid JSON and is ignored."));
    }
    co_return _settings;
}

void SettingsService::setStoredKeyUnreadable(bool unreadable) {
    if (unreadable == _storedKeyUnreadable)
        return;
    _storedKeyUnreadable = unreadable;
    emit storedKeyUnreadableChanged();
}

QCoro::Task<> SettingsService::saveSettings(PlaybackSettings settings) {
    // Only a save that brings a key ends the notice; saving other settings leaves it standing.
    if (hasText(settings.openSubtitlesApiKey))
        setStoredKeyUnreadable(false);
    setSettings(settings);
    // Submitted even when the record did not change, so saving again after a failed write tries
    // the file once more.
    co_await _writer.submit(_settings);
}

void SettingsService::flush() {
    _writer.flush();
}

bool SettingsService::writeSettingsFile(const QString& path, const PlaybackSettings& settings) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        log(QStringLiteral("Cannot create the folder of %1; the settings were not saved.").arg(path));
        return false;
    }
    const std::string content = fileContent(settings);
    QSaveFile file(path);
    // QSaveFile::commit() renames even when the final flush of its buffer failed
    // (a full disk), and ignores a failed sync: flush and sync here and give up
    // before the rename, so the old file stays whole.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(content.data(), qint64(content.size())) == qint64(content.size()) &&
                         file.flush() && ::fsync(file.handle()) == 0;
    // Taken right after the failing step, before later calls can change errno.
    const int writeErrno = errno; // Qt's error text is often only "Unknown error"
    // commit() is tried only after a complete write. Otherwise the QSaveFile is destroyed
    // uncommitted, which discards the temporary file.
    if (!written || !file.commit()) {
        // If `written` holds, it was commit() that failed and the current errno belongs to it;
        // otherwise the saved value names the cause.
        const QString reason = QString::fromLocal8Bit(std::strerror(written ? errno : writeErrno));
        log(QStringLiteral("Cannot write %1 (%2); the previous file stays.").arg(path, reason));
        return false;
    }
    return true;
}
