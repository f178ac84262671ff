#pragma once

#include <QByteArray>
#include <QString>

#include "platform/RegistryKey.h"
#include "wireless/tcpip/TcpipText.h"

// Where the TCP/IP dialog finds the adapters and their settings under HKEY_LOCAL_MACHINE, and
// the raw value access its NT family layout is read and written with.
namespace tcpip {

// NT family.
inline const QString kNetClassKey = QStringLiteral(
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\");
inline const QString kServicesKey = QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\");
inline const QString kInterfacesKey =
    QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\");
inline const QString kTcpipParametersKey =
    QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters");

// 9x family.
inline const QString kMstcpBindingsKey = QStringLiteral("Enum\\Network\\MSTCP");
inline const QString kNetTransKey =
    QStringLiteral("System\\CurrentControlSet\\Services\\Class\\NetTrans\\");
inline const QString kMstcpKey = QStringLiteral("System\\CurrentControlSet\\Services\\VxD\\MSTCP");

// The value's bytes as the ANSI calls give them, in a zero-filled buffer; a missing value, or
// one larger than the buffer, reads as all zeros.
TRawBuffer ReadRaw(const platform::RegistryKey& key, const QString& name);
// The first text of a raw value buffer, and of a value read as one.
QString BufferText(const TRawBuffer& buffer);
QString RawText(const platform::RegistryKey& key, const QString& name);
// Writes size bytes of the buffer as a multi-string; a refused write is not reported.
void WriteRawMultiSz(platform::RegistryKey& key, const QString& name, const TRawBuffer& buffer,
                     std::size_t size);

}  // namespace tcpip
