#include "app/splash_form.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "app/described_controls.h"
#include "app/form_font.h"
#include "desktop/splash_window_description.h"
#include "qtsupport/transparent_picture.h"

namespace Splash = SplashWindowDescription;

namespace {

QFrame* NewPanel(QWidget* parent, const ControlDescription& control) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(TextOf(control.Name));
  panel->setGeometry(RectOf(control.Rect));
  return panel;
}

QString CopyrightNotice(const QFont& font) {
  return TextOf(QFontMetrics(font).inFont(QChar(0x00A9)) ? Splash::Notice
                                                         : Splash::NoticeWithoutSign);
}

}  // namespace

TSplashForm::TSplashForm() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
  // The picture lives in this static library; without this the linker drops it.
  Q_INIT_RESOURCE(splash);

  setObjectName(QStringLiteral("SplashForm"));
  setFont(FormFont());
  setFixedSize(SizeOf(Splash::ClientSize));

  Panel1 = NewPanel(this, Splash::Panel1);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(2);

  TopPanel = NewPanel(Panel1, Splash::TopPanel);

  Label1 = MakeCentredLabel(Panel1, Splash::Label1);
  Label1->setFont(FontOf(Splash::TitleFont));
  Label2 = MakeCentredLabel(Panel1, Splash::Label2);
  Label3 = MakeCentredLabel(Panel1, Splash::Label3);
  Label3->setText(TextOf(Splash::Notice));
  Label3->installEventFilter(this);

  ButtonPanel = NewPanel(Panel1, Splash::ButtonPanel);
  OKButton = MakeButton(ButtonPanel, Splash::OKButton);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  Label4 = MakeCentredLabel(Panel1, Splash::Label4);
  Label4->setFont(FontOf(Splash::TitleFont));

  Image1 = new QLabel(TopPanel);
  Image1->setObjectName(TextOf(Splash::Image1.Name));
  Image1->setPixmap(TransparentPicture(QStringLiteral(":/app/spreader_truck.bmp")));
  Image1->move(RectOf(Splash::Image1.Rect).topLeft());
  Image1->adjustSize();

  OKButton->setFocus();
}

bool TSplashForm::eventFilter(QObject* watched, QEvent* event) {
  // Whether the font has the copyright sign is asked when the notice is
  // first drawn, not before the window appears: the answer loads the face.
  if (watched == Label3 && event->type() == QEvent::Paint) {
    Label3->removeEventFilter(this);
    Label3->setText(CopyrightNotice(Label3->font()));
  }
  return QDialog::eventFilter(watched, event);
}

void TSplashForm::reject() {}

void TSplashForm::closeEvent(QCloseEvent* event) {
  // Alt+F4 or the window manager's close: start-up must go on, so the window
  // ends as with OK rather than refusing the request.
  accept();
  QDialog::closeEvent(event);
}

void ShowSplash() {
  TSplashForm form;
  form.setWindowTitle(TextOf(Splash::Title));
  if (const QScreen* screen = form.screen()) {
    QRect frame = form.frameGeometry();
    frame.moveCenter(screen->geometry().center());
    form.move(frame.topLeft());
  }
  form.exec();
}
