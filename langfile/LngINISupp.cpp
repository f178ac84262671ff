#include "langfile/LngINISupp.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "langfile/FormCaptions.h"
#include "langfile/IniFile.h"
#include "langfile/KeepFirst.h"

namespace langfile {

void TLngINISupp::SetFileName(const QString& fileName) { fileName_ = fileName; }

bool TLngINISupp::IsReadOnly(const QString& fileName) {
  if (!QFileInfo::exists(fileName)) return false;
  constexpr QFileDevice::Permissions anyWrite =
      QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return (QFile::permissions(fileName) & anyWrite) == 0;
}

void TLngINISupp::Open(const QList<QWidget*>& forms) {
  for (QWidget* form : forms) {
    BuiltInCaptions& builtIn = builtIn_[form->objectName()];
    for (const FormCaption& caption : CaptionsOf(*form))
      KeepFirst(builtIn, caption.Key, caption.Text);
  }
  IniFile file(codePage_);
  // A file that cannot be read, or is no regular file, is as good as missing: what stands there
  // is not replaced by a file of the built-in captions.
  if (!file.Load(fileName_)) return;
  if (!IsReadOnly(fileName_)) {
    bool added = false;
    for (QWidget* form : forms)
      added = AddMissingCaptions(file, *form, builtIn_.value(form->objectName())) || added;
    // A file that cannot be written is read as it is.
    if (added) file.Save(fileName_);
  }
  for (QWidget* form : forms) ApplyCaptions(file, *form);
}

QList<QWidget*> ApplicationForms() {
  QList<QWidget*> forms;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->parentWidget() == nullptr && !window->objectName().isEmpty()) forms << window;
  }
  return forms;
}

}  // namespace langfile
