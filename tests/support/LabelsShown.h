#pragma once

// Labels over the scene show only while an exclusive side bar asks for them. For the window tests
// of labels: makes the lighting bar (which asks for them) exclusive and waits for the labels layer
// and for the bars to settle.
// Check QTest::currentTestFailed() after the call.

#include "Engine/Shell/Labels/LabelsContainer.h"
#include "Engine/Shell/SideBars/EngGroupManager.h"
#include "Engine/Shell/SideBars/EngGroupStates.h"
#include "Engine/Shell/SideBars/EngGroupStatesAnimation.h"
#include "Engine/Shell/SideBars/EngineryGroup.h"
#include "Engine/Shell/VrelView.h"

#include <QTest>

namespace GlentTest {

inline void showLabels(Vrel::Glent::Engine::VrelView *view)
{
    using namespace Vrel::Glent::Engine;
    auto *bar = qobject_cast<EngineryGroup *>(view->sideBar(QStringLiteral("LightSideScenesBar")));
    QVERIFY(bar && view->groupManager() && view->labelsContainer());
    QTRY_VERIFY_WITH_TIMEOUT(view->groupManager()->animation()->state() != QAbstractAnimation::Running, 10000);
    if (bar->nState() != EngGroupStates::EXCLUSIVE)
        emit bar->askNewState(bar, EngGroupStates::EXCLUSIVE);
    QTRY_VERIFY_WITH_TIMEOUT(view->groupManager()->monopoly() == bar, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(view->labelsContainer()->isVisible(), 10000);
    // The bars have settled: nothing of the run changes the scene afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(view->groupManager()->animation()->state() != QAbstractAnimation::Running, 10000);
}

} // namespace GlentTest
