/*
 * Fills the per-control label flags of every arrangement of every location from the project's
 * geometries. Only the root location asks ScenePicker whether a label is hidden behind the model's
 * constructions, and only for models placed in the arrangement.
 */
#include "Engine/Input/LabelVisibility.h"

#include "Engine/Input/ScenePicker.h"
#include "Engine/Scene/ILocation.h"
#include "Engine/Scene/VrelProject.h"

namespace Vrel::Glent::Engine {

void LabelVisibility::rebuild(VrelProject &project)
{
    const auto &geometries = project.geometries();
    for (const QSharedPointer<ILocation> &loc : project.locations()) {
        if (!loc)
            continue;
        // Compared once per location, so each label pays for the occlusion test only in the root
        // location.
        const bool isRoot = loc->GetId() == project.rootId();
        for (Arrangement &arrangement : loc->arrangements()) {
            for (auto gi = geometries.constBegin(); gi != geometries.constEnd(); ++gi) {
                if (!gi.value())
                    continue;
                // A model not placed in the arrangement counts as hidden; it gets no entry, so that
                // the arrangement's placements stay as the project has them.
                auto info = arrangement.models.find(gi.key());
                if (info == arrangement.models.end())
                    continue;
                for (auto ci = gi.value()->controls.constBegin(); ci != gi.value()->controls.constEnd();
                     ++ci) {
                    if (!ci->hasLabel)
                        continue;
                    bool visible = true;
                    // An alpha of exactly 0 hides every label of the model without any ray test.
                    // Any other alpha counts as shown outside the root location.
                    if (info->alpha == 0.0f)
                        visible = false;
                    else if (isRoot)
                        visible =
                            ScenePicker::isLabelVisible(&project, arrangement, unsigned(gi.key()), ci.key());
                    // insert replaces an earlier flag for the same control, so running rebuild
                    // again overwrites the flags instead of adding to them.
                    info->labels.insert(int(ci.key()), visible);
                }
            }
        }
    }
}

} // namespace Vrel::Glent::Engine
