#pragma once

#include <QString>

// The installation's own key under HKEY_LOCAL_MACHINE, only ever read: where the program and its
// language files live, the chosen language, the branding and the devices' factory password.
inline const QString kInstallationKey = QStringLiteral("Software\\Zentrova\\Lindral");
