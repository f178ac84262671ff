/*
 * Reads message texts from the [Messages] section of a language file in the program's folder: Open
 * loads it into file_, and GetMsg looks a key up there and passes its value through MessageText.
 */
#include "langfile/MsgINISupp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace langfile {

namespace {

const QString kMessages = QStringLiteral("Messages");
constexpr qsizetype kMarkLength = 8;

}  // namespace

void TMsgINISupp::SetFileName(const QString& fileName) {
  fileName_ = QDir(QCoreApplication::applicationDirPath()).filePath(QFileInfo(fileName).fileName());
}

void TMsgINISupp::Open() {
  file_.emplace(codePage_);
  file_->Load(fileName_);
}

QString TMsgINISupp::GetMsg(const QString& key) const {
  if (!file_) return {};
  return MessageText(file_->Value(kMessages, key).value_or(QString()));
}

QString TMsgINISupp::MessageText(const QString& value) {
  QString text;
  qsizetype from = 0;
  for (qsizetype quote = value.indexOf(QLatin1Char('"')); quote >= 0;
       quote = value.indexOf(QLatin1Char('"'), from)) {
    text += QStringView(value).sliced(from, quote - from);
    text += QLatin1String("\r\n");
    // Capped at the value's size, so a quote fewer than 8 characters from the end leaves an empty
    // last slice rather than reading past the end.
    from = std::min(quote + kMarkLength, value.size());
  }
  text += QStringView(value).sliced(from);
  return text;
}

}  // namespace langfile
