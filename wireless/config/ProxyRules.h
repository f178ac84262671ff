#pragma once

#include <QString>

#include "platform/ProxySettings.h"

// The rules by which the web-configuration buttons decide whether the browser would ask a
// proxy server for the device's pages.

// True when pattern covers the whole text: "*" stands for any run of characters, the empty run
// too; every other character stands for itself, case counting.
bool WildcardMatch(const QString& pattern, const QString& text);

// The proxy is asked for web addresses: switched on as a number, and a server for every
// protocol or one for http.
bool ProxyInUseForWeb(const platform::ProxyValues& values);

// An entry of the exception list covers the address: as a pattern, or as an address range
// ("10.77.0.0/24") holding it. Runs of "*" count as one; spaces and CR LF pairs separate entries
// as ";" does.
bool ListedAsProxyException(const QString& exceptions, const QString& address);
