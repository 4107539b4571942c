#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A settings file larger than this is not one the program wrote; reading it
// would only slow start-up down.
inline constexpr qint64 MaximumSettingsFileSize = qint64{1024} * 1024;

// The bytes of the settings file; empty when there is no such file. Nothing
// when it cannot be used: it cannot be opened, it is no regular file after
// following links (a FIFO, a device, a directory), or it is larger than
// MaximumSettingsFileSize. Never waits for a writer.
std::optional<QByteArray> ReadSettingsFile(const QString& fileName);

// Replaces the settings file with content as a whole, through a temporary
// file renamed over it, so that a failure leaves the old file. A link is
// followed to the file it names, and the file keeps its permissions. Creates
// the directories above it.
bool WriteSettingsFile(const QString& fileName, const QByteArray& content);
