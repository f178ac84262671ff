#pragma once

#include <QString>

#include "wireless/main/proto/Records.h"

// A record's SSID as the user reads it: its bytes up to the first NUL, in the ANSI code page.
QString SsidText(const TSsidField& ssid);
