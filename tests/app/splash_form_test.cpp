/*
 * Tests the splash window in two ways. The SplashForm cases build a form without showing it and
 * read its controls, fonts and drawn pixels directly. The ShowSplash cases run it for real:
 * ShowSplash() returns only once the window is closed, so a callback is handed to
 * WhenSplashIsActive beforehand, acts from inside that wait and leaves its findings in local
 * flags. Each callback has to end with the window closed, or the wait would go on.
 */
#include "app/splash_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <functional>

#include "tests/support/modal.h"

namespace {

// The target is taken once, so the release follows the press to the same widget even if the press
// moved the focus. Both are needed: a default push button answers Return and Enter on the press,
// but Space on the release.
void PressKey(Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
}

void ClickOn(QWidget* widget) {
  // QRectF keeps the halves: a 75 by 25 button is clicked at (37.5, 12.5).
  const QPointF centre = QRectF(widget->rect()).center();
  const QPointF global = widget->mapToGlobal(centre);
  QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The buttons argument is the state after the event, hence NoButton. A push button clicks on
  // this release, not on the press.
  QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

// Acts on the splash window once it is up and active, as the user meets it:
// the window system activates it a moment after it is shown.
void WhenSplashIsActive(std::function<void(TSplashForm*)> act, int triesLeft = 100) {
  WhenModal([act = std::move(act), triesLeft](QWidget* modal) mutable {
    auto* form = qobject_cast<TSplashForm*>(modal);
    ASSERT_NE(form, nullptr);
    // Not active yet: the action is queued again with one try less, so the default of 100 allows
    // 101 looks. When the tries run out the action runs anyway, so that its own checks fail and
    // the splash still gets closed.
    if (QApplication::activeWindow() != form && triesLeft > 0) {
      WhenSplashIsActive(std::move(act), triesLeft - 1);
      return;
    }
    act(form);
  });
}

// Hidden windows count too, since topLevelWidgets() lists them: a splash that was closed but not
// destroyed is still found.
bool SplashExists() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<TSplashForm*>(widget) != nullptr)
      return true;
  return false;
}

TEST(SplashForm, ControlsInTheirPlacesWithTheirTexts) {
  const TSplashForm form;
  // Geometry is relative to Parent: the OK button at (132, 8) in ButtonPanel, itself at (2, 302),
  // stands at (134, 310) in the form.
  const struct {
    QWidget* Control;
    const char* Name;
    QWidget* Parent;
    QRect Geometry;
  } controls[] = {
      {form.Panel1, "Panel1", const_cast<TSplashForm*>(&form), {0, 0, 340, 345}},
      {form.TopPanel, "TopPanel", form.Panel1, {2, 2, 336, 191}},
      {form.Image1, "Image1", form.TopPanel, {24, 0, 286, 187}},
      {form.Label4, "Label4", form.Panel1, {2, 192, 336, 40}},
      {form.Label1, "Label1", form.Panel1, {2, 228, 336, 40}},
      {form.Label2, "Label2", form.Panel1, {2, 272, 336, 13}},
      {form.Label3, "Label3", form.Panel1, {2, 288, 336, 13}},
      {form.ButtonPanel, "ButtonPanel", form.Panel1, {2, 302, 336, 41}},
      {form.OKButton, "OKButton", form.ButtonPanel, {132, 8, 75, 25}},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.Name);
    ASSERT_NE(c.Control, nullptr);
    EXPECT_EQ(c.Control->objectName(), QLatin1String(c.Name));
    EXPECT_EQ(c.Control->parentWidget(), c.Parent);
    EXPECT_EQ(c.Control->geometry(), c.Geometry);
    // The OK button is the only control that takes the focus.
    EXPECT_EQ(c.Control->focusPolicy() != Qt::NoFocus, c.Control == form.OKButton);
  }

  EXPECT_EQ(form.Label4->text(), QStringLiteral("Dezezuvo"));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Trelvane"));
  EXPECT_EQ(form.Label2->text(), QStringLiteral("v2.0"));
  EXPECT_EQ(form.Label3->text(), QStringLiteral("Copyright \u00A9 2026 The Trelvane developers"));
  EXPECT_EQ(form.OKButton->text(), QStringLiteral("OK"));
  EXPECT_TRUE(form.OKButton->isDefault());
  for (const QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4})
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

  EXPECT_EQ(form.Panel1->frameShape(), QFrame::Panel);
  EXPECT_EQ(form.Panel1->frameShadow(), QFrame::Raised);
  EXPECT_EQ(form.Panel1->lineWidth(), 2);
  EXPECT_EQ(form.minimumSize(), QSize(340, 345));
  EXPECT_EQ(form.maximumSize(), QSize(340, 345));
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(SplashForm, FontsWithTheirStandIns) {
  const TSplashForm form;
  for (const QLabel* label : {form.Label4, form.Label1}) {
    EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
    // pixelSize() is -1 for a font set in points, so this also requires a size set in pixels.
    EXPECT_EQ(label->font().pixelSize(), 35);
    EXPECT_TRUE(label->font().italic());
    // font() tells the family asked for, QFontInfo the one the system found for it.
    EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("Liberation Sans"));
  }
  for (const QWidget* control :
       {static_cast<const QWidget*>(&form), static_cast<const QWidget*>(form.Label2),
        static_cast<const QWidget*>(form.Label3), static_cast<const QWidget*>(form.OKButton)}) {
    EXPECT_EQ(control->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(control->font().pixelSize(), 11);
    EXPECT_FALSE(control->font().italic());
    EXPECT_EQ(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
  }
}

TEST(SplashForm, PictureIsDrawnWithoutItsTransparentColour) {
  TSplashForm form;
  ASSERT_FALSE(form.Image1->pixmap().isNull());
  EXPECT_EQ(form.Image1->pixmap().size(), QSize(286, 187));

  const QImage shot = form.grab().toImage();
  // The font is asked for the copyright sign when the notice is first
  // drawn; this one has it.
  EXPECT_EQ(form.Label3->text(), QStringLiteral("Copyright \u00A9 2026 The Trelvane developers"));
  const QColor face = form.palette().color(QPalette::Window);
  // The offsets of the parents add up to (26, 2), so the picture's last row, y 186, is row 188 of
  // the shot.
  const QPoint picture = form.Image1->mapTo(&form, QPoint(0, 0));
  // The picture's bottom-left pixel gives its transparent colour: the panel
  // shows there, and nowhere is that colour painted.
  EXPECT_EQ(shot.pixelColor(picture + QPoint(0, 186)), face);
  // Without this, a form that drew no picture at all would pass the check above.
  EXPECT_NE(shot.pixelColor(picture + QPoint(60, 100)), face);  // the cab
  const QColor key = QImage(QStringLiteral(":/app/spreader_truck.bmp")).pixelColor(0, 186);
  EXPECT_EQ(key, QColor(255, 0, 255));
  int keyColoured = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      keyColoured += shot.pixelColor(x, y) == key ? 1 : 0;
  EXPECT_EQ(keyColoured, 0);
}

TEST(ShowSplash, OKButtonEnterSpaceAndCloseRequestsEndItAndItIsGone) {
  const struct {
    const char* Name;
    std::function<void(TSplashForm*)> Dismiss;
  } ways[] = {
      {"click", [](TSplashForm* form) { ClickOn(form->OKButton); }},
      {"Return", [](TSplashForm*) { PressKey(Qt::Key_Return); }},
      {"Enter", [](TSplashForm*) { PressKey(Qt::Key_Enter); }},
      {"Space", [](TSplashForm*) { PressKey(Qt::Key_Space); }},
      // Alt+F4 or the window manager's close, as the window system delivers it.
      {"window system's close", [](TSplashForm* form) { form->windowHandle()->close(); }},
      {"close()", [](TSplashForm* form) { form->close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Name);
    bool shown = false;
    bool dismissed = false;
    WhenSplashIsActive([&](TSplashForm* form) {
      shown = true;
      EXPECT_EQ(form->windowTitle(), QStringLiteral("Dezezuvo Trelvane"));
      EXPECT_TRUE(form->isModal());
      EXPECT_EQ(QApplication::focusWidget(), form->OKButton);
      // A pixel of rounding is allowed. On a screen 768 high, whose centre is y 383, the 345 high
      // form may start at 211 or 212, which puts its own centre at 383 or 384.
      const QPoint offCentre = form->geometry().center() - form->screen()->geometry().center();
      EXPECT_LE(offCentre.manhattanLength(), 1);
      way.Dismiss(form);
      // Read right after the dismissal, so each way must take effect at once. Closing a plain
      // QDialog gives Rejected; here the close requests must count as Accepted too.
      dismissed = !form->isVisible() && form->result() == QDialog::Accepted;
      if (!dismissed)
        form->OKButton->click();  // so that the test goes on
    });
    ShowSplash();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(SplashExists());
  }
}

TEST(ShowSplash, EscapeLeavesItOpen) {
  bool openAfterEscape = false;
  WhenSplashIsActive([&](TSplashForm* form) {
    // The focused button does not use Escape, so the key passes up to the dialog, where a plain
    // QDialog would reject itself.
    PressKey(Qt::Key_Escape);
    openAfterEscape = form->isVisible() && QApplication::activeModalWidget() == form;
    form->OKButton->click();
  });
  ShowSplash();
  EXPECT_TRUE(openAfterEscape);
  EXPECT_FALSE(SplashExists());
}

}  // namespace
