#pragma once

class QDateTime;
class QString;

namespace Vrel::Glent::Media {
class VrelAudioBase;
}

namespace Vrel::Glent::Logic::Engineries {

class IEngineeringObject;

// What an engineering object and its scene controls ask of the interface around them: event lines
// in the message list and a redraw of the scheme. The root view is the host; the registry hands it
// to every object it builds. Without a host these requests are dropped.
class IObjectHost
{
public:
    virtual ~IObjectHost() = default;
    virtual void addMessage(IEngineeringObject *object, const QString &text, const QDateTime &date) = 0;
    virtual void delMessage(IEngineeringObject *object) = 0;
    virtual void requestRedraw() = 0;
    // The panel's sound player (alarm, door-phone ring); none when the host has no sound.
    virtual Media::VrelAudioBase *audio() { return nullptr; }
};

} // namespace Vrel::Glent::Logic::Engineries
