/*
 * Lists the skin QML files built into the program, with the default first. It also gives each skin
 * its preferences title key, picked by the skin's position in builtIn().
 */
#include "Engine/Shell/SkinCatalogue.h"

namespace Vrel::Glent::Engine {

QString SkinCatalogue::defaultSkin()
{
    return QStringLiteral("qrc:/Skins/DefaultData.qml");
}

QStringList SkinCatalogue::builtIn()
{
    return {defaultSkin(), QStringLiteral("qrc:/Skins/LightData.qml"), QStringLiteral("qrc:/Skins/WhiteData.qml")};
}

bool SkinCatalogue::isBuiltIn(const QString &url)
{
    return builtIn().contains(url);
}

QString SkinCatalogue::titleKey(const QString &url)
{
    // keys[i] is paired with builtIn() by position, so both lists must keep the same length and
    // the same order (default, light, white).
    static const char *const keys[] = {"applicationSkinDefault", "applicationSkinLight", "applicationSkinWhite"};
    const int i = builtIn().indexOf(url);
    return i < 0 ? QString() : QString::fromLatin1(keys[i]);
}

} // namespace Vrel::Glent::Engine
