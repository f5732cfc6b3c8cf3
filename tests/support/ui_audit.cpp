#include "support/ui_audit.h"

#include "support/pseudo_translation.h"
#include "support/view_warnings.h"

#include <QDir>
#include <QFont>
#include <QMetaObject>
#include <QPixmap>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTest>
#include <QtMath>
#include <algorithm>
#include <functional>

namespace {

QmlWarningCollector* collector = nullptr;

bool inherits(const QObject* object, const char* className) {
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass())
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    return false;
}

QRectF sceneRect(const QQuickItem* item);

QString describe(const QQuickItem* item) {
    QString name = item->objectName();
    const QString type = QString::fromLatin1(item->metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    QStringList path;
    for (const QQuickItem* up = item->parentItem(); up && path.size() < 4; up = up->parentItem())
        if (!up->objectName().isEmpty())
            path.prepend(up->objectName());
    const QVariant text = item->property("text");
    const QRectF r = sceneRect(item);
    const QString parentType = item->parentItem()
                                   ? QString::fromLatin1(item->parentItem()->metaObject()->className())
                                         .section(QLatin1Char('_'), 0, 0)
                                   : QString();
    return QStringLiteral("%1%2%3 [%4 in %5]")
        .arg(path.isEmpty() ? QString() : path.join(QLatin1Char('/')) + QLatin1Char('/'),
             name.isEmpty() ? type : name + QLatin1Char(':') + type,
             text.isValid() && !text.toString().isEmpty()
                 ? QStringLiteral(" \"") + text.toString() + QLatin1Char('"')
                 : QString(),
             QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()))
        .arg(parentType);
}

QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

double effectiveOpacity(const QQuickItem* item) {
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// Pointer handlers that take a tap or a drag make their item a control, as a
// mouse area does; hover handlers only watch.
bool hasTakingHandler(const QQuickItem* item) {
    for (const QObject* child : item->children())
        if (inherits(child, "QQuickPointerHandler") && !inherits(child, "QQuickHoverHandler") &&
            child->property("enabled").toBool())
            return true;
    return false;
}

bool blocking(const QList<QObject*>& popups);

bool takesPresses(const QQuickItem* item) {
    // Text takes a press only where it has a link; elsewhere it lets it through.
    if (inherits(item, "QQuickText"))
        return item->property("text").toString().contains(QLatin1StringView("<a "));
    // A mouse area's own `enabled` lets presses through without disabling the item.
    if (inherits(item, "QQuickMouseArea") && !item->property("enabled").toBool())
        return false;
    // The overlay holds every press back only while a pop-up that takes them is open.
    if (inherits(item, "QQuickOverlay"))
        return item->window() && blocking(UiAudit::openPopups(item->window()));
    if (inherits(item, "QQuickPopupItem"))
        return item->acceptedMouseButtons() != Qt::NoButton;
    return item->acceptedMouseButtons() != Qt::NoButton || hasTakingHandler(item);
}

QList<QQuickItem*> paintOrder(const QQuickItem* item) {
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    return children;
}

// The nearest ancestor that clips what it holds, or null.
const QQuickItem* clippingAncestor(const QQuickItem* item) {
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->clip())
            return up;
    return nullptr;
}

// The nearest ancestor that clips what it holds without scrolling it, or null:
// what it cuts off is not shown at all. Inside a scrolling view, null.
const QQuickItem* cuttingAncestor(const QQuickItem* item) {
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (inherits(up, "QQuickFlickable"))
            return nullptr;
        if (up->clip())
            return up;
    }
    return nullptr;
}

// The row (or column) that lays `item` out, or null when a scrolling view comes first.
const QQuickItem* layoutAncestor(const QQuickItem* item) {
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (inherits(up, "QQuickFlickable"))
            return nullptr;
        if (inherits(up, "QQuickLayout") || inherits(up, "QQuickBasePositioner"))
            return up;
    }
    return nullptr;
}

bool insideScrolledAway(const QQuickItem* item, QPointF scenePoint) {
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->clip() && !sceneRect(up).contains(scenePoint))
            return true;
    return false;
}

bool isDescendant(const QQuickItem* item, const QQuickItem* ancestor) {
    for (; item; item = item->parentItem())
        if (item == ancestor)
            return true;
    return false;
}

QQuickItem* popupOf(const QQuickItem* item, const QList<QObject*>& popups) {
    for (QObject* popup : popups)
        if (QQuickItem* root = UiAudit::popupItem(popup); root && isDescendant(item, root))
            return root;
    return nullptr;
}

// A modal pop-up, or one that closes on a press outside it, takes every press
// that misses it.
bool blocking(const QList<QObject*>& popups) {
    constexpr int closesOnPressOutside = 0x1 | 0x4; // Popup.CloseOnPressOutside, CloseOnReleaseOutside
    return std::any_of(popups.begin(), popups.end(), [](QObject* p) {
        return p->property("modal").toBool() || (p->property("closePolicy").toInt() & closesOnPressOutside);
    });
}

// A colour close to `expected` in every channel.
bool near(QRgb pixel, const QColor& expected, int tolerance) {
    return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
           std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// The first rectangle under `item` (itself included) that has an opaque colour and
// covers most of it: what should be seen as its fill.
const QQuickItem* fillOf(const QQuickItem* item) {
    if (inherits(item, "QQuickRectangle") && item->property("color").value<QColor>().alphaF() > 0.8 &&
        item->isVisible())
        return item;
    for (const QQuickItem* child : item->childItems())
        if (child->width() >= item->width() * 0.9 && child->height() >= item->height() * 0.9)
            if (const QQuickItem* fill = fillOf(child))
                return fill;
    return nullptr;
}

} // namespace

QmlWarningCollector::QmlWarningCollector(QQmlEngine* engine) {
    collector = this;
    _previous = qInstallMessageHandler(&QmlWarningCollector::handle);
    if (engine)
        QObject::connect(engine, &QQmlEngine::warnings, engine, [this](const QList<QQmlError>& warnings) {
            for (const QQmlError& w : warnings)
                add(w.toString());
        });
}

QmlWarningCollector::~QmlWarningCollector() {
    qInstallMessageHandler(_previous);
    collector = nullptr;
}

QStringList QmlWarningCollector::take() {
    std::lock_guard lock(_mutex);
    QStringList lines = std::move(_lines);
    _lines.clear();
    lines.removeDuplicates();
    return lines;
}

void QmlWarningCollector::add(const QString& line) {
    std::lock_guard lock(_mutex);
    _lines.append(line);
}

void QmlWarningCollector::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (collector) {
        if (isViewWarning(type, context, message))
            collector->add(message);
        if (collector->_previous)
            collector->_previous(type, context, message);
    }
}

UiAudit::UiAudit(QQuickWindow* window, QmlWarningCollector& warnings, QString galleryDir, QString prefix)
    : _window(window)
    , _warnings(warnings)
    , _galleryDir(std::move(galleryDir))
    , _prefix(std::move(prefix)) {
    for (QChar& c : _prefix)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    QDir().mkpath(_galleryDir);
    // Pictures of an earlier run of the same walk would mix with this one's.
    QDir gallery(_galleryDir);
    for (const QString& old : gallery.entryList({_prefix + QStringLiteral("*.png")}, QDir::Files))
        gallery.remove(old);
}

QQuickItem* UiAudit::popupItem(QObject* popup) {
    for (const char* part : {"background", "contentItem"})
        if (auto* item = popup->property(part).value<QQuickItem*>(); item && item->parentItem())
            return item->parentItem();
    return nullptr;
}

QQuickItem* UiAudit::rootItem(QQuickWindow* window) {
    QQuickItem* item = window->contentItem();
    while (item->parentItem())
        item = item->parentItem();
    return item;
}

QList<QObject*> UiAudit::openPopups(QQuickWindow* window) {
    QList<QObject*> open;
    const auto add = [&](const QList<QObject*>& objects) {
        for (QObject* object : objects)
            if (inherits(object, "QQuickPopup") && object->property("opened").toBool() &&
                !open.contains(object))
                open.append(object);
    };
    add(window->findChildren<QObject*>());
    // A view that a repeater or a list made belongs to no object of the window:
    // its pop-ups are found through the items that hold them.
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        add(item->findChildren<QObject*>(Qt::FindDirectChildrenOnly));
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(rootItem(window));
    return open;
}

QQuickItem* UiAudit::pointerTargetAt(QQuickItem* item, QPointF scenePoint) {
    const bool inside = item->contains(item->mapFromScene(scenePoint));
    if (item->clip() && !inside)
        return nullptr;
    const QList<QQuickItem*> children = paintOrder(item);
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (!(*child)->isVisible() || !(*child)->isEnabled())
            continue;
        if (QQuickItem* target = pointerTargetAt(*child, scenePoint))
            return target;
    }
    return inside && takesPresses(item) ? item : nullptr;
}

AuditReport UiAudit::check(const QString& stop) {
    AuditReport report;
    // What the screen shows, as a person sees it: the window's own grab draws the
    // scene again, and on the software scene graph it draws video frames wrongly.
    QImage shot = _window->screen() ? _window->screen()->grabWindow(_window->winId()).toImage() : QImage();
    if (shot.size() != _window->size() * _window->devicePixelRatio())
        shot = _window->grabWindow();
    QString name = QStringLiteral("%1%2-%3").arg(_prefix).arg(++_stops, 2, 10, QLatin1Char('0')).arg(stop);
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    const QString file = _galleryDir + QLatin1Char('/') + name + QStringLiteral(".png");
    shot.save(file);

    for (const QString& warning : _warnings.take())
        report.faults << QStringLiteral("QML warning: ") + warning;

    const QList<QObject*> popups = openPopups(_window);
    QQuickItem* root = rootItem(_window);
    checkControls(root, popups, report);
    checkPopups(popups, shot, report);
    checkTexts(root, report);
    if (_expectTranslated)
        checkTranslations(root, popups, report);
    if (_window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        checkLayers(root, report);
    checkScrollEnds(root, report);
    _controls += report.controls;
    _popups += report.popups;
    _translations += report.translations;
    for (QString& fault : report.faults)
        fault.prepend(stop + QStringLiteral(": "));
    return report;
}

void UiAudit::checkControls(QQuickItem* item, const QList<QObject*>& popups, AuditReport& report) {
    if (!item->isVisible() || !item->isEnabled() || effectiveOpacity(item) < 0.05)
        return;
    const QRectF rect = sceneRect(item);
    const bool control = takesPresses(item) && !inherits(item, "QQuickOverlay") &&
                         !inherits(item, "QQuickPopupItem") && !inherits(item, "QQuickFlickable") &&
                         rect.width() >= 1 && rect.height() >= 1;
    if (control) {
        const QPointF centre = rect.center();
        QQuickItem* popup = popupOf(item, popups);
        // Behind a modal pop-up nothing is meant to be reached; a control scrolled
        // out of its view is not on screen.
        const bool behindModal = blocking(popups) && !popup;
        // A control that does not fit is drawn cut or not at all, where no scrolling
        // brings it back: past the window, its row or an edge that clips it.
        if (!behindModal)
            checkFit(item, rect, report);
        if (!behindModal && !insideScrolledAway(item, centre)) {
            ++report.controls;
            const QRectF window(0, 0, _window->width(), _window->height());
            QQuickItem* hit = pointerTargetAt(rootItem(_window), centre);
            // A smaller control drawn on this one's middle (a button on a card) is
            // fine; anything else there takes its clicks.
            const bool reached =
                hit && (isDescendant(hit, item) || rect.adjusted(-1, -1, 1, 1).contains(sceneRect(hit)));
            if (!window.contains(centre))
                report.faults << QStringLiteral("%1 lies outside the window").arg(describe(item));
            else if (!reached)
                report.faults << QStringLiteral("%1 cannot be clicked: %2 takes the press at its centre")
                                     .arg(describe(item), hit ? describe(hit) : QStringLiteral("nothing"));
            if (popup && !sceneRect(popup).adjusted(-1, -1, 1, 1).contains(rect) &&
                !insideScrolledAway(item, rect.topLeft()) && !insideScrolledAway(item, rect.bottomRight()))
                report.faults << QStringLiteral("%1 sticks out of its pop-up").arg(describe(item));
        }
    }
    for (QQuickItem* child : item->childItems())
        checkControls(child, popups, report);
}

void UiAudit::checkFit(const QQuickItem* item, const QRectF& rect, AuditReport& report) {
    // Only a whole control counts; in a scrolling view, part of one may be out of sight.
    const QRectF whole = rect.adjusted(1, 1, -1, -1);
    const QRectF window(0, 0, _window->width(), _window->height());
    bool scrolling = false;
    for (const QQuickItem* up = item->parentItem(); up && !scrolling; up = up->parentItem())
        scrolling = inherits(up, "QQuickFlickable");
    if (!scrolling && !window.contains(whole)) {
        report.faults << QStringLiteral("%1 runs past the window's edge").arg(describe(item));
        return;
    }
    if (const QQuickItem* clip = cuttingAncestor(item); clip && !sceneRect(clip).contains(whole)) {
        report.faults << QStringLiteral("%1 is cut by %2").arg(describe(item), describe(clip));
        return;
    }
    // Sideways only: rows are what run out of room as texts grow. A nudge of a few
    // pixels (a negative margin that lines an icon up with the text) is meant.
    if (const QQuickItem* row = layoutAncestor(item)) {
        constexpr qreal nudge = 8;
        const QRectF bounds = sceneRect(row).adjusted(-nudge, 0, nudge, 0);
        if (whole.left() < bounds.left() || whole.right() > bounds.right())
            report.faults << QStringLiteral("%1 sticks out of its row %2").arg(describe(item), describe(row));
    }
}

void UiAudit::checkPopups(const QList<QObject*>& popups, const QImage& shot, AuditReport& report) {
    const QRectF window(0, 0, _window->width(), _window->height());
    const qreal dpr = shot.devicePixelRatio();
    for (QObject* popup : popups) {
        ++report.popups;
        QQuickItem* item = popupItem(popup);
        const QString name = popup->objectName().isEmpty()
                                 ? QString::fromLatin1(popup->metaObject()->className())
                                 : popup->objectName();
        if (!item) {
            report.faults << name + QStringLiteral(": an open pop-up without an item");
            continue;
        }
        const QRectF rect = sceneRect(item);
        if (!window.adjusted(-1, -1, 1, 1).contains(rect))
            report.faults << QStringLiteral("%1 runs outside the window").arg(name);
        // Text that wraps asks for the width of its longest line, more than a dialog
        // needs: narrower than that is a fault up to the width of a small dialog.
        const auto collapsed = [](qreal width, qreal implicit) {
            return width + 0.5 < std::min(implicit, 320.0);
        };
        if (collapsed(popup->property("width").toDouble(), popup->property("implicitWidth").toDouble()))
            report.faults << QStringLiteral("%1 is %2 px wide, narrower than its %3 px")
                                 .arg(name)
                                 .arg(popup->property("width").toDouble())
                                 .arg(popup->property("implicitWidth").toDouble());
        if (auto* content = popup->property("contentItem").value<QQuickItem*>();
            content && collapsed(content->width(), content->implicitWidth()))
            report.faults << QStringLiteral("%1's content is %2 px wide, narrower than its %3 px")
                                 .arg(name)
                                 .arg(content->width())
                                 .arg(content->implicitWidth());
        auto* background = popup->property("background").value<QQuickItem*>();
        const QQuickItem* fill = background && background->isVisible() ? fillOf(background) : nullptr;
        if (!fill) {
            report.faults << name + QStringLiteral(" has no background");
            continue;
        }
        // Drawn: the fill's colour is on screen just inside its rounded corners.
        const QColor colour = fill->property("color").value<QColor>();
        const qreal inset = fill->property("radius").toDouble() + 3;
        const QRectF area = sceneRect(fill).adjusted(inset, inset, -inset, -inset);
        int drawn = 0;
        const QList<QPointF> samples{area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()};
        for (const QPointF& p : samples) {
            const QPoint pixel = (p * dpr).toPoint();
            if (shot.rect().contains(pixel) && near(shot.pixel(pixel), colour, 24))
                ++drawn;
        }
        if (drawn < 3)
            report.faults << QStringLiteral("%1's background (%2) is not drawn").arg(name, colour.name());
    }
}

void UiAudit::checkTexts(QQuickItem* item, AuditReport& report) {
    if (!item->isVisible() || effectiveOpacity(item) < 0.05)
        return;
    if (inherits(item, "QQuickText") && !item->property("text").toString().trimmed().isEmpty() &&
        item->property("elide").toInt() == 0 && item->property("maximumLineCount").toInt() >= 1000000) {
        ++report.texts;
        // Where the glyphs are, from the alignment within the item.
        const qreal w = item->property("contentWidth").toDouble();
        const qreal h = item->property("contentHeight").toDouble();
        const int hAlign = item->property("horizontalAlignment").toInt();
        const int vAlign = item->property("verticalAlignment").toInt();
        const qreal x = hAlign & Qt::AlignRight     ? item->width() - w
                        : hAlign & Qt::AlignHCenter ? (item->width() - w) / 2
                                                    : 0;
        const qreal y = vAlign & Qt::AlignBottom    ? item->height() - h
                        : vAlign & Qt::AlignVCenter ? (item->height() - h) / 2
                                                    : 0;
        const QRectF glyphs = item->mapRectToScene(QRectF(x, y, w, h)).adjusted(1, 1, -1, -1);
        const QQuickItem* clip = clippingAncestor(item);
        // Text in a scrolling view is cut by its viewport on purpose.
        bool scrolling = false;
        for (const QQuickItem* up = item->parentItem(); up && !scrolling; up = up->parentItem())
            scrolling = up->clip() && inherits(up, "QQuickFlickable");
        const QRectF window(0, 0, _window->width(), _window->height());
        if (!scrolling && glyphs.isValid()) {
            if (!window.contains(glyphs))
                report.faults << QStringLiteral("%1 runs out of the window").arg(describe(item));
            else if (clip && !sceneRect(clip).contains(glyphs))
                report.faults << QStringLiteral("%1 is cut by %2").arg(describe(item), describe(clip));
        }
    }
    for (QQuickItem* child : item->childItems())
        checkTexts(child, report);
}

void UiAudit::expectTranslated(const QStringList& data) {
    _expectTranslated = true;
    _data = data;
}

void UiAudit::checkTranslations(QQuickItem* item, const QList<QObject*>& popups, AuditReport& report) {
    if (!item->isVisible() || effectiveOpacity(item) < 0.05)
        return;
    for (QObject* popup : popups) {
        if (popupItem(popup) != item ||
            (!inherits(popup, "QQuickFileDialogImpl") && !inherits(popup, "QQuickFolderDialogImpl")))
            continue;
        // Qt's own dialog, with Qt's texts; only the title is the program's.
        ++report.translations;
        const QString left = PseudoTranslation::untranslated(popup->property("title").toString(), _data);
        if (!left.isEmpty())
            report.faults << QStringLiteral("%1's title shows untranslated \"%2\"")
                                 .arg(QString::fromLatin1(popup->metaObject()->className()), left);
        return;
    }
    // Icons are glyphs of an icon font, named by their text.
    if (inherits(item, "QQuickText") && !item->property("font").value<QFont>().family().contains(u"Icons")) {
        const QString text = item->property("text").toString();
        if (!text.trimmed().isEmpty()) {
            ++report.translations;
            const QString left = PseudoTranslation::untranslated(text, _data);
            if (!left.isEmpty())
                report.faults << QStringLiteral("%1 shows untranslated \"%2\"").arg(describe(item), left);
        }
    }
    for (QQuickItem* child : item->childItems())
        checkTranslations(child, popups, report);
}

void UiAudit::checkLayers(QQuickItem* item, AuditReport& report) {
    if (!item->isVisible() || effectiveOpacity(item) < 0.05)
        return;
    // Reading the layer makes one; only items that already use theirs matter.
    if (auto* layer = item->property("layer").value<QObject*>();
        layer && layer->property("enabled").toBool() && layer->property("effect").value<QObject*>())
        report.faults << QStringLiteral(
                             "%1 is drawn through a layer effect, which the software scene graph skips")
                             .arg(describe(item));
    for (QQuickItem* child : item->childItems())
        checkLayers(child, report);
}

void UiAudit::checkScrollEnds(QQuickItem* item, AuditReport& report) {
    if (!item->isVisible())
        return;
    if (inherits(item, "QQuickFlickable") && item->property("interactive").toBool()) {
        const qreal contentHeight = item->property("contentHeight").toDouble();
        const qreal originY = item->property("originY").toDouble();
        const qreal end = originY + contentHeight - item->height();
        if (contentHeight > item->height() + 1) {
            // Scrolled to its end, the view shows the bottom of what it holds.
            const QVariant before = item->property("contentY");
            item->setProperty("contentY", end);
            QTest::qWait(50);
            auto* content = item->property("contentItem").value<QQuickItem*>();
            qreal lowest = 0;
            const QQuickItem* last = nullptr;
            for (QQuickItem* child : content ? content->childItems() : QList<QQuickItem*>{})
                if (child->isVisible() && child->height() > 0 &&
                    child->mapRectToItem(item, QRectF(0, 0, child->width(), child->height())).bottom() >
                        lowest) {
                    lowest =
                        child->mapRectToItem(item, QRectF(0, 0, child->width(), child->height())).bottom();
                    last = child;
                }
            if (last && lowest > item->height() + 1)
                report.faults << QStringLiteral("%1 cannot scroll far enough: %2 stays %3 px below its end")
                                     .arg(describe(item), describe(last))
                                     .arg(lowest - item->height());
            item->setProperty("contentY", before);
            QTest::qWait(50);
        }
    }
    for (QQuickItem* child : item->childItems())
        checkScrollEnds(child, report);
}
