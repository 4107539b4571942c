// Names a user can meet that only the real main window can show: names Qt
// cannot carry, and names that look like markup. What the window does with
// a bad name is the behaviour's, tested with it. A name comes through a
// stand-in for the file dialog, which cannot hand out such names itself.

#include <cstdio>
#include <string>

#include "tests/app/main_window_fixture.h"

namespace {

class BadInput : public MainWindowTest {
 protected:
  // Loads whatever name the dialog stand-in gives.
  std::unique_ptr<TTrelvaneForm> StartAnswering(const std::string& name) {
    Answer = name;
    return Start([this](QWidget*, const QString&) { return std::optional(Q(Answer)); });
  }

  // Presses Load and returns the message box that came up, if any.
  static BoxSeen Load(TTrelvaneForm& form) {
    BoxSeen box;
    CloseNextMessageBox(box);
    form.LoadButton->click();
    return box;
  }

  std::string Answer;
};

TEST_F(BadInput, ANameThatIsNotUtf8CannotBeOpenedThroughQt) {
  // Qt's file names are text: bytes that are not UTF-8 do not survive the
  // dialog, so the name it gives back names no file.
  const std::string name = Q(Dir.Write("bad\xFF.cal", CalibrationBytes().Bytes)).toStdString();
  const auto form = StartAnswering(name);
  const std::string before = Stored();
  const BoxSeen box = Load(*form);
  EXPECT_EQ(box.Text, QStringLiteral("File <") + Q(name) + QStringLiteral("> not found"));
  ExpectEmptyState(*form);
  EXPECT_EQ(Stored(), before);
}

TEST_F(BadInput, FileNamesAreShownAsPlainTextNotMarkup) {
  const std::string path = Fixture("<h1>BIG.cal");
  const auto form = StartAnswering(path);
  form->LoadButton->click();
  EXPECT_EQ(form->LoadedFileLabel->text(), QStringLiteral("File: <h1>BIG.cal"));
  EXPECT_EQ(form->LoadedFileLabel->textFormat(), Qt::PlainText);

  // The same name once it is gone.
  std::remove(path.c_str());
  const BoxSeen box = Load(*form);
  EXPECT_EQ(box.Text, QStringLiteral("File <") + Q(path) + QStringLiteral("> not found"));
  EXPECT_EQ(box.Format, Qt::PlainText);
}

}  // namespace
