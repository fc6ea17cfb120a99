/*
 * Declares the door phone record and its two nested records, each built from a node by a templated
 * constructor defined in DoorPhone.cpp.
 */
#pragma once

#include "Logic/Project/Records/EngineryData.h"
#include <vector>

namespace Vrel::Glent::Logic::Project {

// "DoorPhone": field 4 (required object): information text, optional DTMF list, optional video.
class DoorPhone : public EngineryData
{
public:
    // One DTMF entry, read as two texts with the key first and the value second.
    struct Dtmf
    {
        Dtmf() = default;
        template <class Node> explicit Dtmf(const Node &node);

        QString key;
        QString value;
    };
    // Video settings: an information text and the identifier of the camera to show.
    struct Video
    {
        Video() = default;
        template <class Node> explicit Video(const Node &node);

        QString info;
        qint32 cameraId = 0; // 0: no camera
    };

    DoorPhone() = default;
    template <class Node> explicit DoorPhone(const Node &node);

    QString doorPhoneInfo;
    std::vector<std::shared_ptr<Dtmf>> dtmf;
    std::shared_ptr<Video> video;
};

} // namespace Vrel::Glent::Logic::Project
