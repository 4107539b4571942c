// The yardstick for start-up: a Qt Widgets program that shows one empty window.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Minimal window"));
  window.resize(592, 373);
  window.show();
  return application.exec();
}
