/*
 * Drives the switch rows from one constant table that ties a key and a title to a member of
 * PlaybackSettings. Reading a row, announcing changes and altering a record all go through that
 * member pointer, so a new switch needs only a table entry and the array's size. The model never
 * edits its own record: withSwitch returns a changed copy, and setSettings replaces what is shown.
 */
#include "screens/library/settings_switch_model.h"

#include <QCoreApplication>
#include <array>

namespace {

// `key` is what QML hands back to name a switch, and `title` is the untranslated source text.
struct SwitchField {
    const char* key;
    const char* title;
    bool PlaybackSettings::*field;
};

// The playback switches in display order ("View Keyboard Shortcuts" stands
// between the fifth and the last).
constexpr std::array<SwitchField, 6> kSwitches{{
    {"autoResume", QT_TRANSLATE_NOOP("SettingsScreenState", "Auto Resume Playback"),
     &PlaybackSettings::autoResume},
    {"rememberVolume", QT_TRANSLATE_NOOP("SettingsScreenState", "Remember Volume"),
     &PlaybackSettings::rememberVolume},
    {"rememberBrightness", QT_TRANSLATE_NOOP("SettingsScreenState", "Remember Brightness"),
     &PlaybackSettings::rememberBrightness},
    {"keyboardShortcuts", QT_TRANSLATE_NOOP("SettingsScreenState", "Enable Keyboard Shortcuts"),
     &PlaybackSettings::keyboardShortcuts},
    {"showShortcutHints", QT_TRANSLATE_NOOP("SettingsScreenState", "Show Shortcut Hints on Hover"),
     &PlaybackSettings::showShortcutHints},
    {"hardwareAcceleration", QT_TRANSLATE_NOOP("SettingsScreenState", "Enable Hardware Acceleration"),
     &PlaybackSettings::hardwareAcceleration},
}};

} // namespace

int SettingsSwitchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(kSwitches.size());
}

QVariant SettingsSwitchModel::data(const QModelIndex& index, int role) const {
    // Rejects foreign, nested and out-of-range indexes, so the table lookup below stays within its
    // six rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SwitchField& entry = kSwitches.at(std::size_t(index.row()));
    switch (role) {
    case KeyRole:
        return QString::fromLatin1(entry.key);
    case Qt::DisplayRole:
    case TitleRole:
        // The context must equal the one in the table's QT_TRANSLATE_NOOP marks; with another, the
        // lookup would miss and return the source text.
        return QCoreApplication::translate("SettingsScreenState", entry.title);
    case ValueRole:
        return _settings.*entry.field;
    default:
        return {};
    }
}

QHash<int, QByteArray> SettingsSwitchModel::roleNames() const {
    return {{KeyRole, "key"}, {TitleRole, "title"}, {ValueRole, "value"}};
}

void SettingsSwitchModel::setSettings(const PlaybackSettings& settings) {
    // The old record is kept for the comparison. If only rememberVolume differs, row 1 alone is
    // announced, and a change to a field outside the table announces nothing.
    const PlaybackSettings before = std::exchange(_settings, settings);
    for (std::size_t row = 0; row < kSwitches.size(); ++row) {
        if (before.*kSwitches[row].field != settings.*kSwitches[row].field)
            emit dataChanged(index(int(row)), index(int(row)), {ValueRole});
    }
}

// `settings` is taken by value, so the caller's record stays untouched. Keys match exactly,
// including case.
std::optional<PlaybackSettings> SettingsSwitchModel::withSwitch(PlaybackSettings settings, const QString& key,
                                                                bool value) {
    for (const SwitchField& entry : kSwitches) {
        if (key == QLatin1String(entry.key)) {
            settings.*entry.field = value;
            return settings;
        }
    }
    return std::nullopt;
}
