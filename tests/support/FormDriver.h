#pragma once

// Works a form's controls as a user does: a choice in a drop-down list made with the keys, text
// typed into an edit, and a count of the close requests a window receives; and reads what a list
// view or a drop-down list holds.

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

namespace testsupport {

// Counts the close requests a window receives, once installed as its event filter.
class CloseCounter : public QObject {
public:
  int closes = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) ++closes;
    return false;
  }
};

// A user's choice in a drop-down list, made with the keyboard.
inline void Choose(QComboBox* list, int index) {
  list->setFocus();
  QCOMPARE(QApplication::focusWidget(), list);
  while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
  while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
}

// Types the text key by key; a character no key of the test keyboard carries arrives as the
// text of an unknown key, as an input method would send it.
inline void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  for (const QChar c : text) {
    if (c.unicode() < 128)
      QTest::keyClicks(edit, QString(c));
    else
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The first-column texts of a list view's rows, top to bottom.
inline QStringList Rows(const QTreeWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) rows << list->topLevelItem(i)->text(0);
  return rows;
}

// The texts a drop-down list offers, in its order.
inline QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

}  // namespace testsupport
