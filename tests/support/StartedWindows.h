#pragma once

// The program's whole set of windows on fake services as they are a moment after the start: the
// start-up splash closed and no message box shown yet, with the windows that edit a device's
// settings at hand.

#include <vector>

#include "tests/support/MainWindowFakes.h"
#include "wireless/WirelessForms.h"
#include "wireless/config/ApStatus.h"
#include "wireless/config/StaConfig.h"
#include "wireless/config/WlanProp.h"
#include "wireless/main/Splash.h"

struct StartedWindows {
  MainWindowFakes fakes;
  WirelessForms forms;
  TFormMain* const main = FormMain;
  TFormStaConfig* const staConfig = FormStaConfig;
  TFormApStatus* const apStatus = FormApStatus;
  TFormWlanProp* const wlanProp = FormWlanProp;

  StartedWindows() {
    FormSplash->close();
    fakes.boxes.boxes.clear();
  }
  StartedWindows(const StartedWindows&) = delete;
  StartedWindows& operator=(const StartedWindows&) = delete;
};
