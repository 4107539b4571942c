// A later run of the program, as far as the directory memory goes: prints the
// remembered directory read from the user's settings, with the default given.

#include <QCoreApplication>

#include <iostream>

#include "directory_setting.h"

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: directory_setting_probe DEFAULT\n";
    return 2;
  }
  try {
    std::cout << ReadDirectorySetting("Trelvane", "Calibration Directory", argv[1]);
  } catch (const SettingsStoreError& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
