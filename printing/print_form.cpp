/*
 * Builds and shows the progress window, fixed at 235 by 66 pixels: a bevelled panel holds a white
 * panel, which holds the picture and the text. PrintForm owns the window from ShowPrintingWindow
 * to HidePrintingWindow, so the two calls must come in pairs. The inner widgets are freed with it
 * through their Qt parents.
 */
#include "printing/print_form.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "qtsupport/transparent_picture.h"

TPrintForm* PrintForm = nullptr;

namespace {

// A raised outer and inner bevel of one pixel each, with a black border of
// two pixels between them.
class BevelledPanel : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QPalette& colours = palette();
    auto bevel = [&](QRect r) {
      painter.setPen(colours.color(QPalette::Light));
      painter.drawLine(r.topLeft(), r.topRight());
      painter.drawLine(r.topLeft(), r.bottomLeft());
      painter.setPen(colours.color(QPalette::Dark));
      painter.drawLine(r.bottomLeft(), r.bottomRight());
      painter.drawLine(r.topRight(), r.bottomRight());
    };
    const QRect outer = rect();
    bevel(outer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // With no pen, this fills the whole inside black. The inner bevel is drawn over it afterwards
    // at inset 3, which leaves insets 1 and 2 as the border; Panel2 covers the middle.
    painter.drawRect(outer.adjusted(1, 1, -1, -1));
    bevel(outer.adjusted(3, 3, -3, -3));
  }
};

}  // namespace

TPrintForm::TPrintForm()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // The picture lives in this static library's resources.
  Q_INIT_RESOURCE(printing);
  setObjectName(QStringLiteral("PrintForm"));
  setWindowTitle(QStringLiteral("Printing"));
  setFixedSize(235, 66);

  Panel1 = new BevelledPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, 235, 66);

  Panel2 = new QFrame(Panel1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  // Inset by 4 on each side, 1 + 2 + 1 for bevel, border and bevel: 235 - 8 = 227 and 66 - 8 = 58.
  Panel2->setGeometry(4, 4, 227, 58);
  Panel2->setAutoFillBackground(true);
  QPalette white = Panel2->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel2->setPalette(white);

  Label1 = new QLabel(QStringLiteral("Printing...."), Panel2);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont labelFont(QStringLiteral("MS Sans Serif"), 12);
  labelFont.setBold(true);
  Label1->setFont(labelFont);
  Label1->move(88, 20);
  Label1->adjustSize();

  Image1 = new QLabel(Panel2);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(TransparentPicture(QStringLiteral(":/printing/printing.png")));
  Image1->move(12, 8);
  Image1->adjustSize();
}

void ShowPrintingWindow() {
  PrintForm = new TPrintForm;
  if (const QScreen* screen = PrintForm->screen()) {
    QRect frame = PrintForm->frameGeometry();
    // The available geometry leaves out task bars and docks.
    frame.moveCenter(screen->availableGeometry().center());
    PrintForm->move(frame.topLeft());
  }
  PrintForm->show();
}

void HidePrintingWindow() {
  // Deleting null does nothing, so a call with no window shown has no effect.
  delete PrintForm;
  PrintForm = nullptr;
}
