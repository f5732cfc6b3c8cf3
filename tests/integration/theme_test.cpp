#include "app/theme.h"
#include "platform/color_scheme_preference.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMetaProperty>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The alpha byte comes first (#AARRGGBB), so translucent colours are compared with their opacity.
std::string hex(const QColor& c) {
    return c.name(QColor::HexArgb).toUpper().toStdString();
}

// A stand-in for the desktop's settings portal on a private session bus.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // In the portal's convention 1 means prefer dark and 2 prefer light.
    uint scheme = 1;

public slots:
    // The bus calls these by its interface's names.
    // NOLINTBEGIN(readability-identifier-naming)
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group != "org.freedesktop.appearance" || key != "color-scheme")
            return QDBusVariant(QVariant());
        // The portal wraps the value in a second variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }
    // NOLINTEND(readability-identifier-naming)
};

class PrivateBus {
public:
    PrivateBus() {
        _daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (_daemon.waitForStarted(5000) && _daemon.waitForReadyRead(5000))
            _address = QString::fromUtf8(_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus("portal");
        QDBusConnection::disconnectFromBus("client");
        _daemon.kill();
        _daemon.waitForFinished();
    }
    QDBusConnection connect(const QString& name) { return QDBusConnection::connectToBus(_address, name); }
    bool ok() const { return !_address.isEmpty(); }

private:
    QProcess _daemon;
    QString _address;
};

} // namespace

TEST(Theme, FixedColoursOfBothThemes) {
    const ThemeColors dark = buildTheme(true);
    EXPECT_EQ(hex(dark.primary), "#FF1E9FE0");
    EXPECT_EQ(hex(dark.surface), "#FF12161F");
    EXPECT_EQ(hex(dark.pageBackground), "#FF0A0D14");
    EXPECT_EQ(hex(dark.cardFill), "#FF12161F");
    const ThemeColors light = buildTheme(false);
    EXPECT_EQ(hex(light.pageBackground), "#FFF4F7FB");
    EXPECT_EQ(hex(light.cardFill), "#FFFFFFFF");
    // The light scheme's primary is the accent's tone 40 from the tonal palette.
    EXPECT_EQ(hex(light.primary), "#FF006491");
    for (const ThemeColors& t : {dark, light}) {
        EXPECT_EQ(hex(t.accent), "#FF1E9FE0");
        EXPECT_EQ(hex(t.accentEnd), "#FF5BC7F0");
        EXPECT_EQ(hex(t.filledButton), "#FF1E9FE0");
        EXPECT_EQ(hex(t.onFilledButton), "#FFFFFFFF");
        EXPECT_EQ(hex(t.sliderActive), "#FF1E9FE0");
        EXPECT_EQ(hex(t.sliderOverlay), "#1F1E9FE0"); // 12 % of 255 = 31
    }
}

// A scale's roles, in the order they are declared, from the gadget's properties.
template <typename Scale> std::vector<std::pair<std::string, int>> roles(const Scale& scale) {
    std::vector<std::pair<std::string, int>> result;
    const QMetaObject& meta = Scale::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        result.emplace_back(meta.property(i).name(), meta.property(i).readOnGadget(&scale).toInt());
    return result;
}

// Each role is larger than the one declared before it: a role that QML reads as
// undefined (0) or two roles bound to one member break the order too.
TEST(Theme, ScalesGrowRoleByRole) {
    const Theme theme(nullptr);
    for (const auto& scale : {roles(theme.type()), roles(theme.weight()), roles(theme.spacing()),
                              roles(theme.radius()), roles(theme.iconSize())}) {
        ASSERT_FALSE(scale.empty());
        EXPECT_GT(scale.front().second, 0) << scale.front().first;
        for (size_t i = 1; i < scale.size(); ++i)
            EXPECT_GT(scale[i].second, scale[i - 1].second)
                << scale[i].first << " after " << scale[i - 1].first;
    }
}

// The sizes the program's look is defined by are roles of the scales.
TEST(Theme, FixedSizesAreOnTheScales) {
    const Theme theme(nullptr);
    EXPECT_EQ(theme.radius().card, 16);
    EXPECT_EQ(theme.radius().ml, 10); // the short message
    EXPECT_EQ(theme.radius().l, 12);  // the auto-next card and the floating view
    EXPECT_EQ(theme.type().label, 12);
    EXPECT_EQ(theme.type().body, 14);
    EXPECT_EQ(theme.spacing().xs, 6);     // action chips
    EXPECT_EQ(theme.spacing().m, 12);     // card lists
    EXPECT_EQ(theme.spacing().ml, 14);    // video grids
    EXPECT_EQ(theme.spacing().xl, 20);    // the player's panels
    EXPECT_EQ(theme.iconSize().xxxl, 32); // the loading shimmer
}

TEST(Theme, ForcedModesBlendOverTheTransition) {
    Theme theme(nullptr); // no desktop preference: light
    EXPECT_FALSE(theme.dark());
    EXPECT_EQ(theme.colors(), buildTheme(false));

    QSignalSpy colours(&theme, &Theme::colorsChanged);
    theme.setForcedDark(true);
    EXPECT_TRUE(theme.dark());
    EXPECT_TRUE(theme.transitionRunning());
    QTest::qWait(Theme::kTransitionMs / 2);
    const QColor midway = theme.colors().pageBackground;
    // The red part runs from 244 down to 10, so a value strictly between them proves a blend. The
    // wide bounds leave room for a wait that runs long.
    EXPECT_LT(midway.red(), 0xF4);
    EXPECT_GT(midway.red(), 0x0A);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !theme.transitionRunning(); }, 2000));
    EXPECT_EQ(theme.colors(), buildTheme(true));
    // A jump straight to the end colours would not send this many signals; the blend announces its
    // steps.
    EXPECT_GT(colours.size(), 2);

    // Following the desktop again without a preference goes back to light.
    theme.setForcedDark(std::nullopt);
    EXPECT_FALSE(theme.dark());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !theme.transitionRunning(); }, 2000));
    EXPECT_EQ(theme.colors(), buildTheme(false));
}

TEST(Theme, FollowsTheDesktopPreferenceOverTheSettingsPortal) {
    PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    QDBusConnection portalBus = bus.connect("portal");
    FakePortal portal;
    ASSERT_TRUE(portalBus.registerObject("/org/freedesktop/portal/desktop", &portal,
                                         QDBusConnection::ExportAllSlots));
    // The name is claimed after the object is registered, so a client that finds the service also
    // finds its settings object.
    ASSERT_TRUE(portalBus.registerService("org.freedesktop.portal.Desktop"));

    // Declared before the theme, which is given a pointer to it, and so destroyed after it.
    ColorSchemePreference preference(bus.connect("client"));
    Theme theme(&preference);
    ASSERT_TRUE(QTest::qWaitFor([&] { return theme.dark(); }, 5000));

    // The desktop switches to "prefer light" while the program runs.
    QDBusMessage changed = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                      "org.freedesktop.portal.Settings", "SettingChanged");
    // The signal wraps its value in one variant where Read uses two, so the reader has to cope
    // with both depths.
    changed << QString("org.freedesktop.appearance") << QString("color-scheme")
            << QVariant::fromValue(QDBusVariant(uint(2)));
    portalBus.send(changed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !theme.dark(); }, 5000));

    // A forced mode wins over the desktop.
    theme.setForcedDark(true);
    // The desktop's last word was light, so dark can only come from the forced mode.
    EXPECT_TRUE(theme.dark());
}

TEST(Theme, NoPortalMeansLight) {
    PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    ColorSchemePreference preference(bus.connect("client"));
    QTest::qWait(200); // the failed call has been answered
    EXPECT_FALSE(preference.prefersDark());
    // A name that was never connected yields a disconnected connection, the case of a system
    // without a session bus.
    ColorSchemePreference disconnected(QDBusConnection("not-connected"));
    EXPECT_FALSE(disconnected.prefersDark());
}

#include "theme_test.moc"
