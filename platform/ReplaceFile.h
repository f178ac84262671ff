#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// Writes all of bytes to fd and flushes them to the disk: false when either fails.
bool WriteAndSync(int fd, QByteArrayView bytes);

// Where the folder takes no new file, whether a file that is there may be rewritten in place.
enum class InPlace { Never, WhenFolderIsClosed };

// Puts a file holding bytes at path without ever writing through a link: the bytes go into a new
// file of the caller's own beside it, which is then renamed into place. What stands at path is
// replaced only when it is a regular file of the caller's own; a link (also a dangling one),
// anything but a regular file, or another user's file there stays as it was, and nothing is
// written. In a folder that everyone may write into, that is what keeps a name planted by
// someone else from choosing the file that gets written. With InPlace::WhenFolderIsClosed, a
// folder that takes no new file still lets the caller rewrite a regular file there that it may
// write, opened without following a link. A new file is readable by the caller alone; a replaced
// one keeps its permissions. False when nothing was put in place.
bool ReplaceFile(const QString& path, QByteArrayView bytes, InPlace inPlace = InPlace::Never);

}  // namespace platform
