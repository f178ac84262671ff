#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "langfile/LngINISupp.h"
#include "langfile/MsgINISupp.h"

class QComboBox;
class QFrame;
class QLabel;
class QMouseEvent;

namespace setup {

class MnemonicLabel;

// The CD's start menu: one borderless page of five items that install or remove the utilities
// package, start the settings program, open the user's guide and open the CD in the file
// manager, with a language list below them when the CD carries two or more language files.
class TFormMain final : public QWidget {
  Q_OBJECT
public:
  // menuFolder: the folder the program was started from, ending in "/"; every path of the CD
  // is built from it.
  explicit TFormMain(QString menuFolder = ProgramFolder());
  ~TFormMain() override;

  // The folder of the running program, ending in "/".
  static QString ProgramFolder();
  // The folder one up by the CD's rule: the text up to and including the last separator before
  // the closing one; the root gives the empty text.
  static QString ParentFolder(const QString& folder);

  void FormCreate();
  void FormShow();
  void FormClose();
  // Where the pointer was pressed on the background; the window moves once it is dragged.
  void Image9MouseDown(const QPoint& globalPos);
  void ImgExitOnClick();
  // Asks the desktop to move the window with the pointer, as a drag of a caption bar would.
  std::function<void()> StartWindowMove;

  // Launchers.
  void LabInstClick();
  void LabUninstClick();
  void LabWizardClick();
  void LabReadClick();
  void LabExpClick();
  bool PdfReaderInstalled();
  void LabAcrobatClick();

  // Highlight and keys.
  void LabInstMouseMove();
  void LabUninstMouseMove();
  void LabWizardMouseMove();
  void LabReadMouseMove();
  void LabExpMouseMove();
  void ImgExitOffMouseMove();
  void FormMouseMove();
  void cbLangEnter();
  void cbLangExit();
  void FormKeyDown(int key, Qt::KeyboardModifiers shift);

  // Languages.
  int LoadLanguageById(int identifier);
  void LoadLanguageFile(const QString& path);
  void SetLabelCharset(const QString& charset);
  void cbLangChange();

  // The font character set of a label, as the language sets it: 128 the Japanese set, 1 the
  // default set, 0 the ANSI set the item labels are designed with.
  static constexpr char kFontCharsetProperty[] = "fontCharset";

  const QString MenuFolder;
  QString MsgPdfReader;
  QString MsgNotInstalled;

  QFrame* Panel1;
  QLabel* Image9;
  QLabel* Image5;
  QLabel* Image6;
  QLabel* Image7;
  QLabel* Image1;
  QLabel* Image2;
  QLabel* LabInst;
  QLabel* LabUninst;
  QLabel* LabWizard;
  QLabel* LabRead;
  QLabel* LabExp;
  QLabel* LabHint1_1;
  QLabel* LabHint1_2;
  QLabel* LabHint1_7;
  QLabel* LabHint1_4;
  QLabel* LabHint1_5;
  QLabel* LabHint1_1_1;
  QLabel* LabHint1_2_1;
  QLabel* ImgExitOff;
  QLabel* ImgExitOn;
  MnemonicLabel* Label1;
  QComboBox* cbLang;
  QComboBox* ComboBox1;
  langfile::TLngINISupp LngINISupp1;
  langfile::TMsgINISupp MsgINISupp1;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void ScaleBy(int multiplier, int divisor);
  // Starts the window's move once the pointer, its button still held, has gone the platform's
  // drag distance from the press on the background.
  void MoveWhenDragged(const QMouseEvent& event);
  std::optional<QPoint> dragFrom_;

  // The five item labels in cycle order, each with its hints and handlers; the exit button
  // follows them as the sixth element.
  static constexpr int kItemCount = 5;
  struct Item {
    QLabel* label;
    QLabel* hint;
    QLabel* sideNote;  // or nullptr
    void (TFormMain::*light)();
    void (TFormMain::*run)();
  };
  Item Items(int index) const;
  void LightItem(int index);
  void HideHints();
  // The lit item's index, or -1 when the exit button or nothing is lit.
  int LitItem() const;
  bool ExitLit() const;
  // 0 to 4 the items, 5 the exit button.
  void LightElement(int index);
  void StartInMenuFolder(const QString& program, const QStringList& arguments = {});
  // The first entry the directory search gives for pattern in folder + sub, else in the parent
  // folder's sub; empty when neither has one.
  QString FindOnCd(const QString& sub, const QString& pattern) const;
  // The list of the languages whose file lies in the menu folder, in the table's order.
  void BuildLanguageList();
  // Shows the list when it has two or more languages and selects the identifier's one.
  void ShowLanguageList(int identifier);
  // The labels whose character set a language sets.
  QList<QLabel*> Labels() const;
};

extern TFormMain* FormMain;
// True while the language list has the keyboard focus.
extern bool LangComboFocused;

}  // namespace setup
