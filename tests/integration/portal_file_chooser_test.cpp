// The portal file chooser against a stand-in portal on a private session bus: a
// real dbus-daemon, the request and Response signal exchange of the portal API.
#include "platform/portal_file_chooser.h"
#include "support/await_task.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");

// Answers OpenFile with a scripted Response on the request object the caller's
// handle_token names; with no code it never answers.
class FakeFileChooser : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
public:
    FakeFileChooser(QDBusConnection bus, QObject* parent = nullptr)
        : QObject(parent)
        , _bus(std::move(bus)) {}

    // Response code to send. It is copied when OpenFile is called, whereas the results are read
    // only when the signal goes out.
    std::optional<uint> code;
    QVariantMap results;
    QVariantMap lastOptions;
    QString lastTitle;

public slots:
    // The bus calls these by its interface's names.
    // NOLINTBEGIN(readability-identifier-naming)
    QDBusObjectPath OpenFile(const QString&, const QString& title, const QVariantMap& options,
                             const QDBusMessage& message) {
        lastTitle = title;
        lastOptions = options;
        // Builds the request path the way the portal API defines it: the caller's unique bus name
        // without its colon and with dots turned into underscores, then the token. For example,
        // ":1.5" with token "t" ends in "/1_5/t".
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = "/org/freedesktop/portal/desktop/request/" + sender + "/" +
                             options.value("handle_token").toString();
        if (code) {
            // The delay lets the method return first, so the caller gets the reply with the
            // request path before the Response signal, as the portal API has it.
            QTimer::singleShot(10, this, [this, path, c = *code] {
                QDBusMessage signal =
                    QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
                signal << c << results;
                _bus.send(signal);
            });
        }
        return QDBusObjectPath(path);
    }
    // NOLINTEND(readability-identifier-naming)

private:
    QDBusConnection _bus;
};

// Gives each test its own bus daemon, so that no portal of the user's session can answer.
class PortalFileChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without forking the daemon stays a child of this process and can be killed in TearDown.
        // It prints its address to standard output, where SetUp reads it.
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon.waitForStarted());
        ASSERT_TRUE(daemon.waitForReadyRead(5000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    void TearDown() override {
        // Qt hands back an existing connection when a name is used again. Both names must be
        // released, or the next test would get a connection to the daemon killed here.
        QDBusConnection::disconnectFromBus("portal");
        QDBusConnection::disconnectFromBus("client");
        daemon.kill();
        daemon.waitForFinished();
    }
    // Starts the stand-in portal on the bus.
    FakeFileChooser& servePortal() {
        QDBusConnection bus = QDBusConnection::connectToBus(address, "portal");
        // The object belongs to the fixture, so the returned reference stays valid for the whole
        // test.
        portal = std::make_unique<FakeFileChooser>(bus);
        EXPECT_TRUE(bus.registerObject("/org/freedesktop/portal/desktop", portal.get(),
                                       QDBusConnection::ExportAllSlots));
        EXPECT_TRUE(bus.registerService(kService));
        return *portal;
    }
    // Later calls within one test share the "client" connection, because it is looked up by name.
    PortalPick pick(std::chrono::milliseconds timeout = 5s) {
        PortalFileChooser chooser(QDBusConnection::connectToBus(address, "client"));
        return awaitTask(chooser.openFile("Select Subtitle File", {{"Subtitle files", {"*.srt", "*.vtt"}}},
                                          "/home/u/Films", timeout));
    }

    QProcess daemon;
    QString address;
    std::unique_ptr<FakeFileChooser> portal;
};

TEST_F(PortalFileChooserTest, WithoutAPortalTheCallerFallsBack) {
    // The bus is running but nobody owns the portal's service name. This must be told apart from a
    // portal that fails or stays silent.
    EXPECT_EQ(pick().outcome, PortalPick::Outcome::Unavailable);
}

TEST_F(PortalFileChooserTest, TheAnswersOfThePortal) {
    FakeFileChooser& fake = servePortal();
    fake.code = 0;
    fake.results = {{"uris", QStringList{"file:///home/u/My%20Film.srt"}}};
    const PortalPick chosen = pick();
    EXPECT_EQ(chosen.outcome, PortalPick::Outcome::Chosen);
    // The portal answers with a percent-encoded URI, so "%20" has to become a space in the path.
    EXPECT_EQ(chosen.path, "/home/u/My Film.srt");
    EXPECT_EQ(fake.lastTitle, "Select Subtitle File");
    EXPECT_TRUE(fake.lastOptions.contains("filters"));
    // The path has 13 characters; a length of 14 takes in the zero byte.
    EXPECT_EQ(fake.lastOptions.value("current_folder").toByteArray(), QByteArray("/home/u/Films", 14))
        << "the folder goes as a path with its terminating zero";

    fake.code = 1;
    fake.results = {};
    EXPECT_EQ(pick().outcome, PortalPick::Outcome::Cancelled);

    fake.code = 0;
    fake.results = {{"uris", QStringList{"https://example.org/x.srt"}}};
    EXPECT_EQ(pick().outcome, PortalPick::Outcome::Failed) << "only local files can be loaded";

    // Without a code OpenFile still returns a request path, but no Response follows, so only the
    // chooser's own timeout can end the wait.
    fake.code.reset();
    EXPECT_EQ(pick(300ms).outcome, PortalPick::Outcome::TimedOut);
}

} // namespace

#include "portal_file_chooser_test.moc"
