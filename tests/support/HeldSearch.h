#pragma once

// The search a showing of the main window starts, with its judgement left to the test. The
// discovery timer fires two seconds after the showing; a machine busy enough to stall the test
// for that long would otherwise let it judge before the test has delivered its replies.

#include <QTimer>
#include <QtTest>

#include "wireless/main/Main.h"

namespace testsupport {

// Called right after the showing, before any event has been processed, so the timer cannot have
// fired yet: it runs as designed, and is stopped. The test then calls the judgement itself, or
// starts the timer again when the firing is what it tests.
inline void HoldSearchJudgement(TFormMain& form) {
  QVERIFY(form.TimerDiscovery->isActive());
  QCOMPARE(form.TimerDiscovery->interval(), 2000);
  QCOMPARE(form.TimerDiscovery->timerType(), Qt::PreciseTimer);
  form.TimerDiscovery->stop();
}

}  // namespace testsupport
