#include "app/splash_form.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "app/form_font.h"
#include "desktop/splash_notice.h"
#include "qtsupport/transparent_picture.h"

namespace {

QFont TitleFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(35);
  font.setItalic(true);
  return font;
}

QFrame* NewPanel(QWidget* parent, const char* name, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setGeometry(geometry);
  return panel;
}

// Labels paint their own rectangle in the panel's colour before their text.
QLabel* NewLabel(QWidget* parent, const char* name, QRect geometry, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setAutoFillBackground(true);
  return label;
}

QString CopyrightNotice(const QFont& font) {
  return QString::fromUtf8(QFontMetrics(font).inFont(QChar(0x00A9)) ? SplashNotice
                                                                    : SplashNoticeWithoutSign);
}

}  // namespace

TSplashForm::TSplashForm() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
  // The picture lives in this static library; without this the linker drops it.
  Q_INIT_RESOURCE(splash);

  setObjectName(QStringLiteral("SplashForm"));
  setFont(FormFont());
  setFixedSize(340, 345);

  // A raised outer and a raised inner bevel, one pixel each.
  Panel1 = NewPanel(this, "Panel1", QRect(0, 0, 340, 345));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(2);

  TopPanel = NewPanel(Panel1, "TopPanel", QRect(2, 2, 336, 191));

  Label1 = NewLabel(Panel1, "Label1", QRect(2, 228, 336, 40), QStringLiteral("Trelvane"));
  Label1->setFont(TitleFont());
  Label2 = NewLabel(Panel1, "Label2", QRect(2, 272, 336, 13), QStringLiteral("v2.0"));
  Label3 = NewLabel(Panel1, "Label3", QRect(2, 288, 336, 13), QString());
  Label3->setText(QString::fromUtf8(SplashNotice));
  Label3->installEventFilter(this);

  ButtonPanel = NewPanel(Panel1, "ButtonPanel", QRect(2, 302, 336, 41));
  OKButton = new QPushButton(QStringLiteral("OK"), ButtonPanel);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(132, 8, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  Label4 = NewLabel(Panel1, "Label4", QRect(2, 192, 336, 40), QStringLiteral("Dezezuvo"));
  Label4->setFont(TitleFont());

  Image1 = new QLabel(TopPanel);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(TransparentPicture(QStringLiteral(":/app/spreader_truck.bmp")));
  Image1->move(24, 0);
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
  form.setWindowTitle(QStringLiteral("Dezezuvo Trelvane"));
  if (const QScreen* screen = form.screen()) {
    QRect frame = form.frameGeometry();
    frame.moveCenter(screen->geometry().center());
    form.move(frame.topLeft());
  }
  form.exec();
}
