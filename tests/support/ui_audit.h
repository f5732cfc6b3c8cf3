#pragma once

// Generic checks of what a window shows, run over its whole item tree at each
// stop of a walk through the program: no QML warning, every control reachable by
// the pointer and whole (inside the window, its row and what clips it), every
// pop-up drawn and wide enough, no text cut by its parent and,
// while the pseudo-translation is shown, no text that came through no catalogue.
// A new screen is covered without new code. Each stop also leaves a screenshot in
// a gallery folder.
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <mutex>

class QQmlEngine;
class QQuickWindow;

// Everything the QML engine warns about while it lives, plus the warnings of the
// QML and Qt Quick logging categories. One at a time.
class QmlWarningCollector {
public:
    explicit QmlWarningCollector(QQmlEngine* engine);
    ~QmlWarningCollector();
    QmlWarningCollector(const QmlWarningCollector&) = delete;
    QmlWarningCollector& operator=(const QmlWarningCollector&) = delete;

    // The warnings since the last call, oldest first.
    QStringList take();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    void add(const QString& line);

    QtMessageHandler _previous;
    std::mutex _mutex;
    QStringList _lines;
};

// What one stop found wrong; empty when the stop is clean.
struct AuditReport {
    QStringList faults;
    int controls = 0;     // reachable controls checked
    int popups = 0;       // open pop-ups checked
    int texts = 0;        // texts checked
    int translations = 0; // shown texts checked for a catalogue
};

class UiAudit {
public:
    // Screenshots go to `galleryDir`, named after the stops, each behind `prefix`.
    // `warnings` should be made before the views are loaded.
    UiAudit(QQuickWindow* window, QmlWarningCollector& warnings, QString galleryDir, QString prefix);

    // Runs every check on what the window shows now and saves its screenshot.
    AuditReport check(const QString& stop);

    // From now on every stop also fails on a shown text that came through no
    // catalogue (PseudoTranslation::untranslated), the `data` aside: the names of
    // what the test made, as they are shown. Texts of Qt's own file dialogs are Qt's.
    void expectTranslated(const QStringList& data);

    // Totals over every stop so far.
    int stops() const { return _stops; }
    int controls() const { return _controls; }
    int popups() const { return _popups; }
    int translations() const { return _translations; }

    // The deepest item that a press at `scenePoint` reaches first, as the window's
    // event delivery picks it (paint order, clipping, visibility, enabled state).
    static QQuickItem* pointerTargetAt(QQuickItem* root, QPointF scenePoint);
    // Open pop-ups under the window, their items in the window's overlay.
    static QList<QObject*> openPopups(QQuickWindow* window);
    static QQuickItem* popupItem(QObject* popup);
    // The topmost item of the window: the pages and the pop-ups' overlay.
    static QQuickItem* rootItem(QQuickWindow* window);

private:
    void checkControls(QQuickItem* item, const QList<QObject*>& popups, AuditReport& report);
    void checkFit(const QQuickItem* item, const QRectF& rect, AuditReport& report);
    void checkPopups(const QList<QObject*>& popups, const QImage& shot, AuditReport& report);
    void checkTexts(QQuickItem* item, AuditReport& report);
    void checkTranslations(QQuickItem* item, const QList<QObject*>& popups, AuditReport& report);
    void checkLayers(QQuickItem* item, AuditReport& report);
    void checkScrollEnds(QQuickItem* item, AuditReport& report);

    QQuickWindow* _window;
    QmlWarningCollector& _warnings;
    QString _galleryDir;
    QString _prefix;
    int _stops = 0;
    int _controls = 0;
    int _popups = 0;
    bool _expectTranslated = false;
    QStringList _data;
    int _translations = 0;
};
