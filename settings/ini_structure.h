#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

// One key's entry in an INI file: where its line and its value lie.
struct IniEntry {
  QString Section;           // the prefix the section gives its keys: its name and "/", or empty
  QString Key;               // the full key as QSettings reads it, the section's prefix included
  qsizetype TextStart = 0;   // after the "="; the value's text runs from here to LineEnd
  qsizetype LineEnd = 0;     // where the entry's line ends, before a comment or line break
  qsizetype ValueStart = 0;  // the value's text without the blanks around it
  qsizetype ValueEnd = 0;
};

// A section header.
struct IniSection {
  QString Section;  // the prefix it gives its keys, as in IniEntry
  qsizetype LineEnd = 0;
};

// The parts of an INI file as QSettings splits it. A UTF-8 byte-order mark at
// the start is skipped (QSettings itself, reading every section, takes it for
// part of the first line and reports the file as damaged). Positions count
// from the start of the file, byte-order mark included.
struct IniStructure {
  bool Damaged = false;     // a line QSettings reports as a format error
  qsizetype BodyStart = 0;  // after the byte-order mark, if there is one
  std::vector<IniSection> Sections;
  std::vector<IniEntry> Entries;
};

IniStructure ParseIniStructure(QByteArrayView content);

// The entry QSettings takes a key's value from, or null. It reads the
// sections in the order of their names, each one's entries in file order, and
// the last entry of a key wins.
const IniEntry* EffectiveEntry(const IniStructure& structure, const QString& key);
