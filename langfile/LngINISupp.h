#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "langfile/FormCaptions.h"
#include "platform/AnsiCodePage.h"

class QWidget;

namespace langfile {

// The caption component: relabels forms from a language file, one section per form named as the
// form's object name, one key per component named as the component.
class TLngINISupp {
public:
  // The path of the language file, and the code page its texts are written in.
  void SetFileName(const QString& fileName);
  const QString& FileName() const { return fileName_; }
  void SetCodePage(int codePage) { codePage_ = codePage; }

  // Unless the file is read-only, first writes into it a key for every caption of the forms
  // that it lacks, holding the caption as it is now (or the built-in one, where the file's code
  // page cannot hold it), so that a language file grows to the full set of keys; then gives
  // every component the caption its key holds. A file that cannot be read is neither written
  // nor used.
  void Open(const QList<QWidget*>& forms);
  void Close() {}

  // Read-only as the old file attribute was: no one has the right to write it.
  static bool IsReadOnly(const QString& fileName);

private:
  QString fileName_;
  int codePage_ = platform::AnsiCodePage::kSystemCodePage;
  // By form: the captions as the first file found them, before it relabelled anything.
  QHash<QString, BuiltInCaptions> builtIn_;
};

// The application's forms as a language file knows them: every named window without a parent.
QList<QWidget*> ApplicationForms();

}  // namespace langfile
