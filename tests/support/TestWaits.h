#pragma once

// How long the window tests wait for what they wait on. Every wait ends as soon as its event
// comes; the bound only ends a run that went wrong, so it leaves a busy machine, which can stall
// a test for seconds, all the time it needs. Qt Test's own bound of five seconds is replaced here
// for the QTRY_ checks, and the window waits name it.

#include <QTest>

namespace testsupport {
inline constexpr int kWaitMs = 60000;
}  // namespace testsupport

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, testsupport::kWaitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
  QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, testsupport::kWaitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, testsupport::kWaitMs)
