/*
 * run walks the visible item tree depth first from root. visit reports any item with non-finite
 * geometry. For a text item it also checks that the text stays within its parent, allowing 2
 * pixels. Before that check, an overflowing text that is neither elided nor wrapped is widened to
 * its content width, placed by its alignment. describe labels each finding.
 */
#include "ShotChecks.h"

#include <QQuickItem>
#include <QVariant>

#include <cmath>

QStringList ShotChecks::run(QQuickItem *root)
{
    QStringList problems;
    if (root)
        visit(root, problems);
    return problems;
}

// Class name, object name, the first 40 characters of any text, and the nearest ancestor with an
// object name.
QString ShotChecks::describe(QQuickItem *item)
{
    QString name = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        name += " \"" + item->objectName() + "\"";
    const QVariant text = item->property("text");
    if (text.isValid())
        name += " '" + text.toString().left(40) + "'";
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        if (!p->objectName().isEmpty()) {
            name += " in \"" + p->objectName() + "\"";
            break;
        }
    return name;
}

void ShotChecks::visit(QQuickItem *item, QStringList &problems)
{
    // A hidden or fully transparent item is skipped together with all of its children.
    if (!item->isVisible() || item->opacity() <= 0.0)
        return;
    // At most one report per item, however many of its values are NaN or infinite.
    for (qreal v : {item->x(), item->y(), item->width(), item->height()})
        if (std::isnan(v) || std::isinf(v)) {
            problems << "NaN geometry: " + describe(item);
            break;
        }

    QQuickItem *parent = item->parentItem();
    // Any item with both textFormat and elide properties counts as text.
    const bool isText = item->metaObject()->indexOfProperty("textFormat") >= 0 &&
                        item->metaObject()->indexOfProperty("elide") >= 0;
    // The content of a flickable is moved by it: its own place says nothing.
    const bool scrolled = parent && parent->parentItem() &&
                          parent->parentItem()->metaObject()->indexOfProperty("contentY") >= 0;
    if (isText && parent && !scrolled && parent->width() > 0 && parent->height() > 0 &&
        !item->property("text").toString().isEmpty()) {
        const bool elided = item->property("elide").toInt() != 0;
        const bool wrapped = item->property("wrapMode").toInt() != 0;
        const qreal textWidth = item->property("contentWidth").toReal();
        qreal left = item->x();
        qreal width = item->width();
        // Text wider than its box by more than 1 pixel is widened and moved by its alignment: x
        // 10, width 100, content 160, right-aligned gives left -50 and width 160.
        if (!elided && !wrapped && textWidth > width + 1) {
            // The text runs past its own box: where depends on its alignment.
            const int align = item->property("effectiveHorizontalAlignment").toInt();
            if (align == Qt::AlignRight)
                left -= textWidth - width;
            else if (align == Qt::AlignHCenter)
                left -= (textWidth - width) / 2;
            width = textWidth;
        }
        const qreal slack = 2;
        // Positions are relative to the parent, so the -50 above falls outside any parent and is
        // reported.
        if (left < -slack || left + width > parent->width() + slack || item->y() < -slack ||
            item->y() + item->height() > parent->height() + slack)
            problems << QStringLiteral("Text outside its parent (%1,%2 %3x%4 in %5x%6): ")
                            .arg(left)
                            .arg(item->y())
                            .arg(width)
                            .arg(item->height())
                            .arg(parent->width())
                            .arg(parent->height()) +
                            describe(item);
    }

    // Children are visited even under text items and items already reported.
    for (QQuickItem *child : item->childItems())
        visit(child, problems);
}
