#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;
class QWidget;

namespace langfile {

class IniFile;

// A label that shows no caption (a picture held in a label) carries this property set to true,
// so that no language file takes it for a label.
inline constexpr char kNoCaptionProperty[] = "langfileNoCaption";

// A label, check box or radio button that sizes itself to its caption carries this property set
// to true: each new caption refits it (see FitToCaption).
inline constexpr char kAutoSizeProperty[] = "langfileAutoSize";

// Sizes a one-line label to its caption, as a translation may be longer or shorter than the text
// it was placed for: a label aligned to the right keeps its right edge (unless its parent's
// left side stops it, when it grows to the right), any other its left edge; the height stays. A
// label that wraps keeps its place, its lines wrap within it.
void FitToCaption(QLabel& label);

// Sizes a check box or radio button to its indicator and caption, keeping its left edge and its
// height.
void FitToCaption(QAbstractButton& box);

// Turns a label's word wrapping on: a label that was refitted to its caption first takes back the
// left edge and width it was drawn with, so that its lines wrap within the place drawn for them;
// a second line goes below the first, on the side the label is aligned to.
void WrapCaption(QLabel& label);

// Sets a label's or button's caption, refitting it when it sizes itself to its caption.
void SetCaption(QLabel& label, const QString& text);
void SetCaption(QAbstractButton& button, const QString& text);

// One caption of a form as a language file sees it: the key in the form's section, the caption
// it has now and how to give it another.
struct FormCaption {
  QString Key;
  QString Text;
  std::function<void(const QString&)> Set;
};

// The captions of the form's components of the kinds that take part: buttons, check boxes, radio
// buttons, labels, group boxes, tab pages and named menu items (by object name); the title of a
// file dialog; the panels of a status bar, as "Name.Panels[i]". The form's own caption, list and
// combo-box entries and list headings are not among them, nor what another window holds.
std::vector<FormCaption> CaptionsOf(QWidget& form);

// The captions of a form's components before any language file relabelled them, by key.
using BuiltInCaptions = QHash<QString, QString>;

// Writes a key for each caption the form's section lacks, holding the caption as it stands.
// A caption of several lines gets no key: a line of the file cannot hold it, and written as it
// stands it would leave its later lines in the file as stray lines. A caption that the file's
// code page cannot hold (one of another language, taken from its file) would be stored with
// marks in place of its characters for good: its built-in caption is written instead, or no
// key when that cannot be held either. True when a key was added.
bool AddMissingCaptions(IniFile& file, QWidget& form, const BuiltInCaptions& builtIn = {});

// Gives each component with a key in the form's section the key's value; an empty value empties
// the caption.
void ApplyCaptions(const IniFile& file, QWidget& form);

}  // namespace langfile
