#pragma once

#include <QtGlobal>

namespace Vrel::Glent::System {

// The largest project the panel accepts, in bytes, wherever the bytes come from: the controller's
// handshake, a cloud download, a project file, the cloud cache or the member of a project archive.
// Far above any real project (tens of megabytes), far below what would hurt a panel; it also fits
// in a byte array and in the link's 32-bit size field.
constexpr qint64 MaxProjectSize = qint64(256) << 20;

} // namespace Vrel::Glent::System
