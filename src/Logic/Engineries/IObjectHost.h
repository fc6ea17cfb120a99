#pragma once

class QDateTime;
class QObject;
class QQuickItem;
class QString;

namespace Vrel::Glent::Media {
class VrelAudioBase;
}
namespace Vrel::Glent::Logic::Controls {
class IEngineeringControl3D;
}

namespace Vrel::Glent::Logic::Engineries {

class IEngineeringObject;

// What an engineering object and its scene controls ask of the interface around them: event lines
// in the message list, a redraw of the scheme and a floating label over a control. The root view is the host;
// the registry hands it to every object it builds. Without a host these requests are dropped.
class IObjectHost
{
public:
    virtual ~IObjectHost() = default;
    virtual void addMessage(IEngineeringObject *object, const QString &text, const QDateTime &date) = 0;
    virtual void delMessage(IEngineeringObject *object) = 0;
    virtual void requestRedraw() = 0;
    // The panel's sound player (alarm, door-phone ring); none when the host has no sound.
    virtual Media::VrelAudioBase *audio() { return nullptr; }
    // A control asks for its label (kind chosen by the control's group); a host without labels
    // ignores it.
    virtual void addLabel(Controls::IEngineeringControl3D *control) {}
    // A centre bar made from the screen file qrc:/<name>.qml, or null (no such bar, no interface);
    // the control that opened it gives it back with releaseBar().
    virtual QQuickItem *createBar(const QString &name) { return nullptr; }
    virtual void releaseBar(QQuickItem *bar) {}
    // A control or side bar asks for the history chart of source (a sensor, a group); a host without
    // charts ignores it.
    virtual void showGraph(QObject *source) {}
};

} // namespace Vrel::Glent::Logic::Engineries
