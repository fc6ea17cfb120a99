#pragma once

#include <QString>
#include <QStringList>

namespace Vrel::Glent::Engine {

// The skins compiled into the program. A skin is QML that runs with the interface's rights, so only
// these files are ever loaded from the settings or the preferences.
class SkinCatalogue
{
public:
    static QString defaultSkin();
    // Dark (default), light, white: the order the preferences list them in.
    static QStringList builtIn();
    static bool isBuiltIn(const QString &url);
    // The language key naming the skin in the preferences, empty for an unknown skin.
    static QString titleKey(const QString &url);
};

} // namespace Vrel::Glent::Engine
