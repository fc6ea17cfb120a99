/*
 * Maps a device identifier to its alternative colour set and supplies that set's two colours, each
 * built once as a function-local static and returned by reference.
 */
#include "Logic/Controls/Lighting/ExoticColors.h"

namespace Vrel::Glent::Logic::Controls::ExoticColors {

Set setOf(int devId)
{
    struct Range
    {
        int first, last;
    };
    static constexpr Range greenRanges[] = {{80880, 80885}, {80888, 80898}, {80907, 80909}, {80917, 80919},
                                            {80922, 80924}, {80927, 80929}, {80932, 80933}};
    // Both bounds are inclusive. None of the Inverted identifiers below falls in a green range, so
    // the order of the two checks changes no result.
    for (const Range &r : greenRanges) {
        if (devId >= r.first && devId <= r.last)
            return Set::Green;
    }
    switch (devId) {
    case 80886:
    case 80887:
    case 80939:
    case 80940:
        return Set::Inverted;
    default:
        return Set::None;
    }
}

const QColor &green()
{
    static const QColor c(119, 221, 119, 255);
    return c;
}

const QColor &blue()
{
    static const QColor c(15, 77, 146, 255);
    return c;
}

} // namespace Vrel::Glent::Logic::Controls::ExoticColors
