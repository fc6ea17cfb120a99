#pragma once

#include <QString>

namespace GlentTest {

// Absolute path of a built executable (app, tools) in the build's bin folder.
QString binPath(const QString &name);

// Absolute path of a file in the source tree.
QString sourcePath(const QString &relative);

// The compiled archive of built-in demo building n (1..5) in the build folder, for tests that do not
// link the compiled-in resources.
QString demoBuildingPath(int n);

// A loopback TCP port that was free a moment ago.
quint16 freePort();

} // namespace GlentTest
