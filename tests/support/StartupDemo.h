#pragma once

// For the window tests that show their own scenes in the real application: the coordinator loads
// the first demo building at start; wait until it is shown and its progress bar is gone, give its
// first animation `settleMs` to run, then take it off the view.

#include "Engine/Shell/QmlGlobal.h"
#include "Engine/Shell/VrelView.h"

#include <QQuickItem>
#include <QTest>

namespace GlentTest {

// Check QTest::currentTestFailed() after the call.
inline void takeOffStartupDemo(Vrel::Glent::Engine::VrelView *view, int settleMs = 0)
{
    QVERIFY(view && view->mnemo());
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    QTRY_VERIFY_WITH_TIMEOUT(view->project(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!view->progressBar() || !view->progressBar()->isVisible(), 10000);
    if (settleMs > 0)
        QTest::qWait(settleMs);
    view->setProject({});
    QTRY_COMPARE_WITH_TIMEOUT(Vrel::Glent::Engine::QmlGlobal::instance()->ctrlsOpacity(), 1.0f, 10000);
}

} // namespace GlentTest
