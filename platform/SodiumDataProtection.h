#pragma once

#include <QString>

#include "platform/DataProtection.h"

namespace platform {

// Seals data with the secret box of libsodium under a key of the user's own: 32 random bytes in
// a file of the user's data folder that only the user may read. The key file is made at the
// first Protect, through a temporary file linked into place, so that programs starting together
// agree on one key; it is never rewritten. A key file that others could read or change, or of
// the wrong size, is not used: everything then fails rather than replace a key that earlier
// values need.
//
// The protected form: one version byte (1), the 24-byte nonce, the box (16-byte tag, then the
// data enciphered), 41 bytes more than the data.
//
// The key is read from its file for each call and wiped afterwards, so it stays in memory only
// while it is used; instances hold nothing else but why their last call failed, and may share a
// folder, in one process or many.
class SodiumDataProtection final : public DataProtection {
public:
  // $XDG_DATA_HOME/wavelorn (~/.local/share/wavelorn when the variable is not set).
  static QString DefaultFolder();

  explicit SodiumDataProtection(const QString& folder = DefaultFolder());

  QString KeyFilePath() const;

  std::optional<QByteArray> Protect(const QByteArray& data) override;
  std::optional<QByteArray> Unprotect(const QByteArray& value) override;
  QString FailureReason() const override { return failure_; }

private:
  QString folder_;
  QString failure_;
};

}  // namespace platform
