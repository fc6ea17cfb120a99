/*
 * Fills the build identity strings of Config when Setup() is called.
 */
#include "Logic/Static/Config.h"

#ifndef GLENT_BUILD_CONFIG
#define GLENT_BUILD_CONFIG "Release"
#endif

namespace Vrel::Glent::Logic::Static {

void Config::Setup()
{
    // Adjacent literals join at compile time, so a build without GLENT_BUILD_CONFIG gets "Release
    // - GLENT".
    label = QStringLiteral(GLENT_BUILD_CONFIG " - GLENT");
    package = QStringLiteral("com.vrel.glent.standard.panel");
    version = QStringLiteral("2.9.0");
}

} // namespace Vrel::Glent::Logic::Static
