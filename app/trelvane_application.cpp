#include "app/trelvane_application.h"

#include <QIcon>
#include <QMessageBox>
#include <QPixmap>

#include <exception>

#include "app/form_font.h"
#include "desktop/standard_error_text.h"
#include "qtsupport/built_in_image.h"
#include "report/display_text.h"

TrelvaneApplication::TrelvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The desktop's menu entry, and its icon, for the program's windows. The
  // icon comes from the program itself: looking it up in the icon theme
  // would cost start-up time for the same picture.
  Q_INIT_RESOURCE(icon);
  setDesktopFileName(QStringLiteral("com.quenlow.Trelvane"));
  setWindowIcon(
      QIcon(QPixmap::fromImage(ReadBuiltInImage(QStringLiteral(":/app/trelvane-64.bmp")))));
  // Every window's font unless it sets its own: a face fontconfig offers,
  // rather than the platform's default, which would be looked up as well.
  setFont(FormFont());
}

namespace {

void ShowErrorOf(const std::exception& error) {
  // Messages are 8-bit text; paths in them are in the file-name encoding.
  ShowStandardErrorBox(QString::fromStdString(StandardErrorText(NativeTextAsShown(error.what()))));
}

}  // namespace

bool TrelvaneApplication::notify(QObject* receiver, QEvent* event) {
  // Every event passes here: a plain try block, no wrapper to build each time.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorOf(error);
    return true;
  }
}

void ShowStandardErrorBox(const QString& text) {
  // The title is the application's, which Qt takes from the executable's name.
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // messages name files, which are no markup
  box.exec();
}
