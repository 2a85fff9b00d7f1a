#pragma once
// A menu of texts from which the user can only pick. The program can replace the list
// and make the menu show any text, also one outside its list, without a handler
// running: handlers connect to QComboBox::activated, which only a user's pick emits.
#include <QComboBox>
#include <QStringList>

namespace brivant::ui {

class option_menu : public QComboBox {
 public:
  option_menu(const QStringList& values, QWidget* parent);

  // The text the menu shows: the chosen entry, or the text given to show_text()
  // when the list does not hold it (a mixture's readable name, say). Such a text
  // is drawn as a chosen entry is, not in the grey of an empty menu's hint, and
  // is the menu's tooltip, as it may be wider than the menu.
  QString shown_text() const;
  void show_text(const QString& text);
  // Offers `values` instead; the shown text stays as it was.
  void replace_list(const QStringList& values);

 protected:
  // A wheel turning over the form must not change a selector behind the user's back.
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace brivant::ui
