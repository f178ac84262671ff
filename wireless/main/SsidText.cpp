/*
 * Decodes the text that FieldText takes from the SSID field as ANSI code-page bytes, passing the
 * converter its exact byte count.
 */
#include "wireless/main/SsidText.h"

#include <string>

#include "platform/AnsiCodePage.h"
#include "wireless/main/proto/ProtocolState.h"

QString SsidText(const TSsidField& ssid) {
  const std::string text = FieldText(ssid);
  return platform::AnsiCodePage::ToUnicode(
      QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}
