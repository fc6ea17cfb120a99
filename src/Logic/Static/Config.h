#pragma once

#include <QString>

namespace Vrel::Glent::Logic::Static {

// Build identity: what this build calls itself towards peers (the intercom companion service) and in
// the preferences. Filled by Setup() before the settings are read.
class Config
{
public:
    void Setup();

    QString label;   // build configuration + " - " + product name in capitals
    QString package; // reverse-domain package identifier
    QString version; // product version
};

} // namespace Vrel::Glent::Logic::Static
