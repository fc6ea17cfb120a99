#pragma once

#include "Engine/Shell/SvgRecolourer.h"

#include <QQuickImageProvider>

namespace Vrel::Glent::Engine {

// The icons of the interface ("image://glent/<id>"): the SVG file <id> of the compiled-in image folder,
// recoloured to the current skin and drawn at exactly the requested size (QML gives every icon a
// sourceSize). Safe off the GUI thread; sizes are capped and an id never reaches outside the image
// folder.
class GlentImageProvider : public QQuickImageProvider
{
public:
    // The compiled-in folder the ids name files in.
    static constexpr const char *Folder = ":/Images/";
    // The largest width or height drawn; larger requests are drawn at this size.
    static constexpr int MaxSide = 4096;

    GlentImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // Reads the icon colours from the skin just applied (GUI thread).
    void updateKeys(const QObject *skin) { m_colours.updateKeys(skin); }
    const SvgRecolourer &colours() const { return m_colours; }

    // The resource path of an icon id, or an empty string when the id is not a plain relative name of
    // an SVG file (empty, absolute, with a scheme, "..", backslashes or other characters).
    static QString resourcePath(const QString &id);
    // The recoloured SVG text of an icon id; empty when the id is refused or the file is missing.
    QByteArray svgSource(const QString &id) const;

private:
    SvgRecolourer m_colours;
};

} // namespace Vrel::Glent::Engine
