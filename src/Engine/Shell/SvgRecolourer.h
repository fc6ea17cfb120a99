#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

class QObject;

namespace Vrel::Glent::Engine {

// The skin colours of the icons. Every icon is drawn in the ten group colours of the default skin;
// recolour() swaps each of them for the current skin's colour of that group. Safe to use from any
// thread: the image provider calls it from Qt Quick's image loader threads while the GUI thread
// applies a new skin.
class SvgRecolourer
{
public:
    SvgRecolourer();

    // The skin properties that recolour icons, in name order.
    static QStringList keys();
    // The colour the icons are drawn in for `key` (upper case "#RRGGBB"), empty for an unknown key.
    static QString defaultColour(const QString &key);

    // Reads the current colour of every key from the skin object (GUI thread). A key the skin lacks,
    // or whose value is not a colour, keeps the default colour.
    void updateKeys(const QObject *skin);
    // The current colour for `key` ("#rrggbb").
    QString currentColour(const QString &key) const;

    // The SVG text up to its first NUL byte with every default group colour ("#RRGGBB", any letter
    // case) replaced by the current one. One pass over the colour tokens: a replaced colour is never
    // replaced again, whatever the skin's colours are.
    QByteArray recolour(const QByteArray &svg) const;

private:
    mutable QMutex m_mutex;
    // Default colour (lower case "#rrggbb") to current colour (lower case "#rrggbb").
    QHash<QByteArray, QByteArray> m_map;
};

} // namespace Vrel::Glent::Engine
