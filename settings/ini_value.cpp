#include "settings/ini_value.h"

#include <QDataStream>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

int OctValue(char c) {
  return c >= '0' && c <= '7' ? c - '0' : -1;
}

// What a backslash and a letter stand for.
std::optional<char> EscapedCharacter(char c) {
  static constexpr char Codes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                      {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                      {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
  for (const auto& code : Codes)
    if (code[0] == c)
      return code[1];
  return std::nullopt;
}

void ChopTrailingBlanks(QString& text, qsizetype limit) {
  while (text.size() > limit &&
         (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\t')))
    text.chop(1);
}

// The text of a value with its quotes and escapes undone, and split at
// commas outside quotes, step by step as QSettings does it. Blanks around an
// item go, unless quoted or escaped. One UTF-8 decoder runs over all the
// plain runs, so a sequence cut by an escape still joins up.
class ValueUnescaping {
 public:
  explicit ValueUnescaping(QByteArrayView text) : Text(text) {
    // Reserved, as QSettings does: an empty value is then an empty string,
    // not a null one.
    String.reserve(text.size());
    State state = State::SkipBlanks;
    while (state != State::End) {
      switch (state) {
        case State::SkipBlanks:
          while (At < Text.size() && (Text[At] == ' ' || Text[At] == '\t'))
            ++At;
          state = State::Normal;
          break;
        case State::Normal:
          state = Normal();
          break;
        case State::HexEscape:
          state = NumericEscape(HexValue, 4);
          break;
        case State::OctEscape:
          state = NumericEscape(OctValue, 3);
          break;
        case State::End:
          break;
      }
    }
    if (IsList)
      List.append(String);
  }

  QString String;
  QStringList List;
  bool IsList = false;

 private:
  enum class State { SkipBlanks, Normal, HexEscape, OctEscape, End };

  State Normal() {
    qsizetype chopLimit = String.size();
    while (At < Text.size()) {
      const char c = Text[At];
      if (c == '\\') {
        if (++At >= Text.size())
          return State::End;
        const char escaped = Text[At++];
        if (const std::optional<char> character = EscapedCharacter(escaped)) {
          String += QLatin1Char(*character);
        } else if (escaped == 'x') {
          EscapeValue = 0;
          if (At >= Text.size())
            return State::End;
          if (HexValue(Text[At]) >= 0)
            return State::HexEscape;
        } else if (OctValue(escaped) >= 0) {
          EscapeValue = static_cast<char16_t>(OctValue(escaped));
          return State::OctEscape;
        } else if ((escaped == '\n' || escaped == '\r') && At < Text.size()) {
          // An escaped line break may be a two-character one.
          const char next = Text[At];
          if ((next == '\n' || next == '\r') && next != escaped)
            ++At;
        }
        // Any other escaped character is dropped.
        chopLimit = String.size();
      } else if (c == '"') {
        ++At;
        Quoted = true;
        InQuotes = !InQuotes;
        if (!InQuotes)
          return State::SkipBlanks;
      } else if (c == ',' && !InQuotes) {
        if (!Quoted)
          ChopTrailingBlanks(String, chopLimit);
        if (!IsList) {
          IsList = true;
          String.squeeze();
        }
        List.append(String);
        String.clear();
        Quoted = false;
        ++At;
        return State::SkipBlanks;
      } else {
        qsizetype end = At + 1;
        while (end < Text.size() && Text[end] != '\\' && Text[end] != '"' && Text[end] != ',')
          ++end;
        String += FromUtf8(Text.sliced(At, end - At));
        At = end;
      }
    }
    if (!Quoted)
      ChopTrailingBlanks(String, chopLimit);
    return State::End;
  }

  // The digits of a "\x" or octal escape; the value wraps at 16 bits.
  State NumericEscape(int (*digitValue)(char), int bitsPerDigit) {
    while (At < Text.size() && digitValue(Text[At]) >= 0) {
      EscapeValue = static_cast<char16_t>((EscapeValue << bitsPerDigit) + digitValue(Text[At]));
      ++At;
    }
    String += QChar(EscapeValue);
    return At < Text.size() ? State::Normal : State::End;
  }

  QByteArrayView Text;
  qsizetype At = 0;
  bool InQuotes = false;
  bool Quoted = false;  // the current item had quotes
  char16_t EscapeValue = 0;
  QStringDecoder FromUtf8{QStringDecoder::Utf8};
};

// The arguments of "@Rect(x y w h)" and the like, from the "(" at start on.
QStringList SplitArguments(const QString& text, qsizetype start) {
  QStringList arguments;
  QString item;
  for (qsizetype i = start + 1; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char(')')) {
      arguments.append(item);
    } else if (c == QLatin1Char(' ')) {
      arguments.append(item);
      item.clear();
    } else {
      item.append(c);
    }
  }
  return arguments;
}

QVariant StreamedVariant(QStringView data, QDataStream::Version version) {
  QByteArray bytes = data.toLatin1();
  QDataStream stream(&bytes, QIODevice::ReadOnly);
  stream.setVersion(version);
  QVariant value;
  stream >> value;
  return value;
}

QVariant StringValue(const QString& text) {
  if (!text.startsWith(QLatin1Char('@')))
    return text;
  if (text.endsWith(QLatin1Char(')'))) {
    const QStringView view(text);
    if (text.startsWith(QLatin1String("@ByteArray(")))
      return view.sliced(11).chopped(1).toLatin1();
    if (text.startsWith(QLatin1String("@String(")))
      return view.sliced(8).chopped(1).toString();
    if (text.startsWith(QLatin1String("@Variant(")))
      return StreamedVariant(view.sliced(9), QDataStream::Qt_4_0);
    if (text.startsWith(QLatin1String("@DateTime(")))
      return StreamedVariant(view.sliced(10), QDataStream::Qt_5_6);
    if (text == QLatin1String("@Invalid()"))
      return {};
    if (text.startsWith(QLatin1String("@Rect("))) {
      const QStringList a = SplitArguments(text, 5);
      if (a.size() == 4)
        return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
    } else if (text.startsWith(QLatin1String("@Size("))) {
      const QStringList a = SplitArguments(text, 5);
      if (a.size() == 2)
        return QSize(a[0].toInt(), a[1].toInt());
    } else if (text.startsWith(QLatin1String("@Point("))) {
      const QStringList a = SplitArguments(text, 6);
      if (a.size() == 2)
        return QPoint(a[0].toInt(), a[1].toInt());
    }
  }
  if (text.startsWith(QLatin1String("@@")))
    return text.mid(1);
  return text;
}

QVariant ListValue(const QStringList& items) {
  // Items that stand for other kinds make a list of variants.
  QStringList strings = items;
  for (QString& item : strings) {
    if (!item.startsWith(QLatin1Char('@')))
      continue;
    if (!item.startsWith(QLatin1String("@@"))) {
      QVariantList variants;
      for (const QString& each : items)
        variants.append(StringValue(each));
      return variants;
    }
    item.remove(0, 1);
  }
  return strings;
}

}  // namespace

QVariant IniValue(QByteArrayView text) {
  const ValueUnescaping value(text);
  return value.IsList ? ListValue(value.List) : StringValue(value.String);
}
