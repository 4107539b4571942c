#include "settings/ini_structure.h"

#include "settings/ini_escaping.h"

namespace {

// A logical line: it may run over several lines of the file inside quotes or
// after a backslash, and it ends before a ";" comment.
struct IniLine {
  qsizetype Start = 0;
  qsizetype End = 0;
  qsizetype EqualsPos = -1;  // the first "=" outside quotes
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The next logical line from pos on, skipping blank lines and comment lines;
// false at the end. Follows QSettings' reading rules.
bool NextLine(QByteArrayView data, qsizetype& pos, IniLine& line) {
  const qsizetype size = data.size();
  line = IniLine{};
  qsizetype start = pos;
  while (start < size && IsBlank(data[start]))
    ++start;
  bool inQuotes = false;
  qsizetype i = start;
  while (i < size) {
    const char c = data[i++];
    if (c == '=') {
      if (!inQuotes && line.EqualsPos == -1)
        line.EqualsPos = i - 1;
    } else if (c == '\n' || c == '\r') {
      if (i == start + 1) {
        ++start;
      } else if (!inQuotes) {
        --i;
        break;
      }
    } else if (c == '\\') {
      // The next character is taken as it is; an escaped line break may be
      // a two-character one.
      if (i < size) {
        const char escaped = data[i++];
        if (i < size) {
          const char after = data[i];
          if ((escaped == '\n' && after == '\r') || (escaped == '\r' && after == '\n'))
            ++i;
        }
      }
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == ';') {
      if (i == start + 1) {
        while (i < size && data[i] != '\n' && data[i] != '\r')
          ++i;
        while (i < size && IsBlank(data[i]))
          ++i;
        start = i;
      } else if (!inQuotes) {
        --i;
        break;
      }
    }
  }
  pos = i;
  line.Start = start;
  line.End = i;
  return line.End > line.Start;
}

// The prefix a section header gives the keys below it.
QString SectionPrefix(QByteArrayView header) {
  const QByteArrayView name = header.trimmed();
  if (name.compare("general", Qt::CaseInsensitive) == 0)
    return {};
  // "%General" is a section named "General", not the top level.
  if (name.compare("%general", Qt::CaseInsensitive) == 0)
    return QString::fromLatin1(name.sliced(1)) + QLatin1Char('/');
  return IniUnescapedKey(name) + QLatin1Char('/');
}

}  // namespace

IniStructure ParseIniStructure(QByteArrayView content) {
  IniStructure structure;
  if (content.startsWith("\xEF\xBB\xBF"))
    structure.BodyStart = 3;
  const QByteArrayView data = content.sliced(structure.BodyStart);
  const qsizetype offset = structure.BodyStart;

  QString section;
  qsizetype pos = 0;
  IniLine line;
  while (NextLine(data, pos, line)) {
    const QByteArrayView text = data.sliced(line.Start, line.End - line.Start);
    if (text.startsWith('[')) {
      qsizetype close = text.indexOf(']');
      if (close < 0) {
        structure.Damaged = true;
        close = text.size();
      }
      section = SectionPrefix(text.sliced(1, close - 1));
      structure.Sections.push_back({section, offset + line.End});
      continue;
    }
    if (line.EqualsPos < 0) {
      structure.Damaged = true;
      continue;
    }
    const qsizetype equals = line.EqualsPos - line.Start;
    const QString key = IniUnescapedKey(text.first(equals).trimmed());
    // QSettings skips spaces and tabs before a value and chops them after an
    // unquoted one.
    qsizetype valueStart = line.EqualsPos + 1;
    while (valueStart < line.End && (data[valueStart] == ' ' || data[valueStart] == '\t'))
      ++valueStart;
    qsizetype valueEnd = line.End;
    while (valueEnd > valueStart && (data[valueEnd - 1] == ' ' || data[valueEnd - 1] == '\t'))
      --valueEnd;
    structure.Entries.push_back({section, section + key, offset + line.EqualsPos + 1,
                                 offset + line.End, offset + valueStart, offset + valueEnd});
  }
  return structure;
}

const IniEntry* EffectiveEntry(const IniStructure& structure, const QString& key) {
  const IniEntry* found = nullptr;
  for (const IniEntry& entry : structure.Entries)
    if (entry.Key == key && (found == nullptr || found->Section <= entry.Section))
      found = &entry;
  return found;
}
