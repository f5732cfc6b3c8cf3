// The hand-over of a later start's command line to the running program, on a
// private session bus (a real dbus-daemon): what peers send over the bus, and what
// the real program, started a second time, hands over.
#include "app/desktop/single_instance.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/wait_until.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

// The running program of an earlier version: it takes the arguments as text only.
class EarlierInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.corvanel.Instance")
public:
    QList<QStringList> received;
public slots:
    // The bus calls these by its interface's names.
    // NOLINTBEGIN(readability-identifier-naming)
    Q_SCRIPTABLE void Open(const QStringList& arguments) { received.append(arguments); }
    // NOLINTEND(readability-identifier-naming)
};

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        qDBusRegisterMetaType<QByteArrayList>();
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon.waitForStarted());
        ASSERT_TRUE(daemon.waitForReadyRead(5000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        running.reset();
        QDBusConnection::disconnectFromBus("running");
        QDBusConnection::disconnectFromBus("peer");
        daemon.kill();
        daemon.waitForFinished();
    }

    // The running program: it holds the name and collects what it is handed.
    void startRunning() {
        running = std::make_unique<SingleInstance>(QDBusConnection::connectToBus(address, "running"));
        ASSERT_EQ(running->claim({"corvanel"}, "/"), SingleInstance::Role::primary);
        running->deliverTo([this](const HandOver& handed) { received.append(handed); });
    }

    // A call straight over the bus, as any peer may send it; true when answered.
    bool call(const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            SingleInstance::kServiceName, SingleInstance::kObjectPath, "org.corvanel.Instance", method);
        message.setArguments(arguments);
        QDBusPendingCall pending = QDBusConnection::connectToBus(address, "peer").asyncCall(message, 20000);
        if (!waitUntil([&] { return pending.isFinished(); }, 20000))
            return false;
        return !pending.isError();
    }

    // The real program started a second time from `folder` with `arguments`,
    // given as bytes (a name need not be valid text); its exit code.
    int secondStart(const QByteArrayList& arguments) {
        // xargs passes the bytes of a NUL-separated list unread; all in one run.
        QFile list(folder.filePath(".arguments"));
        EXPECT_TRUE(list.open(QIODevice::WriteOnly));
        for (const QByteArray& argument : arguments)
            list.write(argument + '\0');
        list.close();
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(env);
        second.start("sh", {"-c", R"(cd "$1" && exec xargs -0 -x -s 1000000 -a .arguments "$0")",
                            CORVANEL_EXECUTABLE, folder.path()});
        // The running program answers from this thread's event loop.
        if (!waitUntil([&] { return second.state() == QProcess::NotRunning; }, 20000)) {
            second.kill();
            second.waitForFinished();
            return -1;
        }
        return second.exitCode();
    }

    QProcess daemon;
    QString address;
    QTemporaryDir folder;
    std::unique_ptr<SingleInstance> running;
    QList<HandOver> received;
};

} // namespace

TEST_F(SingleInstanceTest, TheRunningProgramTakesAtMostTheLimitsOfAHandOver) {
    startRunning();
    LogCapture log("[SingleInstance]");
    constexpr qsizetype most = SingleInstance::kMaxArguments;
    const QByteArray large(1'500'000, 'a');
    QStringList many{"corvanel"};
    for (int i = 0; i < 1'000'000; ++i)
        many.append(QString("/v/%1.mp4").arg(i));
    struct Case {
        const char* what;
        QString method;
        QVariantList arguments;
        qsizetype opened;
        qsizetype leftOut;
    };
    const Case cases[] = {
        {"a million names as text, as an earlier version sends them", "Open", {many}, most, 1'000'000 - most},
        {"too many bytes",
         "OpenArguments",
         {QVariant::fromValue(QByteArrayList{"corvanel", large, large, large, "/v/a.mp4"}), 0u},
         2,
         2},
        {"what the sender left out already",
         "OpenArguments",
         {QVariant::fromValue(QByteArrayList{"corvanel", "/v/a.mp4"}), 7u},
         1,
         7},
        {"within the limits",
         "OpenArguments",
         {QVariant::fromValue(QByteArrayList{"corvanel", "/v/a.mp4", "https://example.com/b.mp4"}), 0u},
         2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        log.clear();
        ASSERT_TRUE(call(c.method, c.arguments));
        ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
        const HandOver& handed = received.constFirst();
        EXPECT_EQ(handed.arguments.size(), 1 + c.opened);
        EXPECT_EQ(handed.arguments.value(0), "corvanel");
        if (c.leftOut == 0) {
            EXPECT_TRUE(handed.notices.isEmpty()) << handed.notices.join('\n').toStdString();
            EXPECT_TRUE(log.lines().isEmpty());
            continue;
        }
        EXPECT_EQ(handed.notices,
                  QStringList{QString("Too many files at once: the first %1 were opened, %2 were "
                                      "left out.")
                                  .arg(c.opened)
                                  .arg(c.leftOut)});
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().constFirst().contains(QString("%1 more were left out").arg(c.leftOut)))
            << log.lines().constFirst().toStdString();
    }
    EXPECT_EQ(received.constFirst().arguments.value(2), "https://example.com/b.mp4") << "in order";
}

TEST_F(SingleInstanceTest, ASecondStartHandsOverItsNamesAsBytes) {
    startRunning();
    QFile::copy(QStringLiteral(CORVANEL_TEST_MEDIA) + "/h264_1s.mp4", folder.filePath("clip.mp4"));
    const QByteArray base = QFile::encodeName(QDir(folder.path()).absolutePath());
    ASSERT_EQ(::mkfifo((base + "/pipe.mp4").constData(), 0600), 0);

    // A name that is not valid UTF-8 arrives as it is and is refused in words; a
    // FIFO goes on to the command line's own checks like any other path.
    ASSERT_EQ(secondStart({"clip.mp4",
                           "\xff\xfe"
                           "film.mp4",
                           "pipe.mp4", "--jump-list=favorites"}),
              0);
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    const HandOver handed = received.takeFirst();
    // In the order the command line reads them: the section to open first.
    EXPECT_EQ(handed.arguments.mid(1),
              (QStringList{"--jump-list=favorites", QFile::decodeName(base + "/clip.mp4"),
                           QFile::decodeName(base + "/pipe.mp4")}));
    EXPECT_EQ(handed.notices,
              QStringList{"\u201c\ufffd\ufffd"
                          "film.mp4\u201d cannot be opened: its name is not valid text. Rename "
                          "the file and open it again."});

    // The sender keeps to the limits too, and says how many it left out.
    QByteArrayList many;
    for (int i = 0; i < SingleInstance::kMaxArguments + 5; ++i)
        many.append("clip.mp4");
    ASSERT_EQ(secondStart(many), 0);
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received.constFirst().arguments.size(), 1 + SingleInstance::kMaxArguments);
    EXPECT_EQ(received.constFirst().notices,
              QStringList{QString("Too many files at once: the first %1 were opened, 5 were left out.")
                              .arg(SingleInstance::kMaxArguments)});
}

TEST_F(SingleInstanceTest, ARunningProgramOfAnEarlierVersionIsHandedText) {
    EarlierInstance earlier;
    QDBusConnection bus = QDBusConnection::connectToBus(address, "running");
    ASSERT_TRUE(
        bus.registerObject(SingleInstance::kObjectPath, &earlier, QDBusConnection::ExportScriptableSlots));
    ASSERT_TRUE(bus.registerService(SingleInstance::kServiceName));
    ASSERT_EQ(secondStart({"clip.mp4"}), 0);
    ASSERT_TRUE(waitUntil([&] { return !earlier.received.isEmpty(); }));
    EXPECT_EQ(earlier.received.constFirst().mid(1),
              QStringList{QDir(folder.path()).absolutePath() + "/clip.mp4"});
}

#include "single_instance_test.moc"
