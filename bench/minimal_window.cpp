// The yardsticks for start-up: a Qt Widgets program that shows one empty
// window, or with --text the same window with a label and a button, so that
// it pays what any window that draws text pays first (the font database,
// shaping, glyph rendering).

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Minimal window"));
  window.resize(592, 373);
  if (QApplication::arguments().contains(QStringLiteral("--text"))) {
    (new QLabel(QStringLiteral("Trelvane"), &window))->move(10, 10);
    (new QPushButton(QStringLiteral("OK"), &window))->move(10, 40);
  }
  window.show();
  return application.exec();
}
