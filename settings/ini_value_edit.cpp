#include "settings/ini_value_edit.h"

#include "settings/ini_escaping.h"
#include "settings/ini_structure.h"

namespace {

// The line break the file uses, for lines added to it.
QByteArray LineBreakOf(QByteArrayView content) {
  const qsizetype newline = content.indexOf('\n');
  return newline > 0 && content[newline - 1] == '\r' ? QByteArray("\r\n") : QByteArray("\n");
}

// Where the next line starts after the line that ends at lineEnd: past the
// rest of that line (blanks, a comment) and its line break. -1 when the file
// ends first.
qsizetype NextLineStart(QByteArrayView content, qsizetype lineEnd) {
  qsizetype i = lineEnd;
  while (i < content.size() && content[i] != '\n' && content[i] != '\r')
    ++i;
  if (i == content.size())
    return -1;
  if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
    ++i;
  return i + 1;
}

// Inserts a line after the line that ends at lineEnd.
QByteArray WithLineAfter(QByteArrayView content, qsizetype lineEnd, const QByteArray& line,
                         const QByteArray& lineBreak) {
  QByteArray edited = content.toByteArray();
  const qsizetype at = NextLineStart(content, lineEnd);
  if (at < 0)
    return edited + lineBreak + line + lineBreak;
  return edited.insert(at, line + lineBreak);
}

// The section header QSettings writes for a section name.
QByteArray SectionHeader(const QString& name) {
  // A section named "General" must not read as the top level.
  if (name.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
    return "[%" + name.toLatin1() + ']';
  return '[' + IniEscapedKey(name) + ']';
}

QByteArray WithNewEntry(QByteArrayView content, const IniStructure& structure, const QString& key,
                        const QByteArray& escapedValue) {
  // QSettings puts a key in the section named by its first part.
  const qsizetype slash = key.indexOf(QLatin1Char('/'));
  const QString sectionName = slash < 0 ? QString() : key.first(slash);
  const QString prefix = slash < 0 ? QString() : sectionName + QLatin1Char('/');
  const QByteArray line =
      IniEscapedKey(QStringView(key).sliced(prefix.size())) + '=' + escapedValue;
  const QByteArray lineBreak = LineBreakOf(content);

  for (auto entry = structure.Entries.rbegin(); entry != structure.Entries.rend(); ++entry)
    if (entry->Section == prefix)
      return WithLineAfter(content, entry->LineEnd, line, lineBreak);
  for (auto section = structure.Sections.rbegin(); section != structure.Sections.rend(); ++section)
    if (section->Section == prefix)
      return WithLineAfter(content, section->LineEnd, line, lineBreak);

  QByteArray edited = content.toByteArray();
  if (prefix.isEmpty())
    return edited.insert(structure.BodyStart, line + lineBreak);
  const QByteArrayView body = content.sliced(structure.BodyStart);
  if (!body.isEmpty() && !body.endsWith('\n') && !body.endsWith('\r'))
    edited += lineBreak;
  if (!body.trimmed().isEmpty())
    edited += lineBreak;  // a blank line between sections, as QSettings writes them
  return edited + SectionHeader(sectionName) + lineBreak + line + lineBreak;
}

// Whether every entry of key holds exactly the escaped value, and one does.
bool HoldsValue(QByteArrayView content, const QString& key, const QByteArray& escapedValue) {
  const IniStructure structure = ParseIniStructure(content);
  bool held = false;
  for (const IniEntry& entry : structure.Entries) {
    if (entry.Key != key)
      continue;
    if (content.sliced(entry.ValueStart, entry.ValueEnd - entry.ValueStart) != escapedValue)
      return false;
    held = true;
  }
  return held && !structure.Damaged;
}

}  // namespace

std::optional<QByteArray> WithIniValue(QByteArrayView content, const QString& key,
                                       const QString& value) {
  const IniStructure structure = ParseIniStructure(content);
  if (structure.Damaged)
    return std::nullopt;
  const QByteArray escapedValue = IniEscapedString(value);

  QByteArray edited = content.toByteArray();
  bool replaced = false;
  // From the end, so that the positions before stay valid.
  for (auto entry = structure.Entries.rbegin(); entry != structure.Entries.rend(); ++entry) {
    if (entry->Key != key)
      continue;
    edited.replace(entry->ValueStart, entry->ValueEnd - entry->ValueStart, escapedValue);
    replaced = true;
  }
  if (!replaced)
    edited = WithNewEntry(content, structure, key, escapedValue);

  // An open quote or a trailing backslash before the new line would take it
  // into another entry.
  if (!HoldsValue(edited, key, escapedValue))
    return std::nullopt;
  return edited;
}
