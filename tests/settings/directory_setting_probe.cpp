// A later run of the program, as far as the directory memory goes:
//   directory_setting_probe DEFAULT        prints the remembered directory
//                                          read with that default
//   directory_setting_probe --write VALUE N  remembers VALUE, N times over

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>
#include <string>

#include "settings/directory_setting.h"

int main(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  const std::string valueName = "Calibration Directory";
  try {
    if (argc == 4 && std::string(argv[1]) == "--write") {
      for (int i = std::atoi(argv[3]); i > 0; --i)
        WriteDirectorySetting("Trelvane", valueName, argv[2]);
      return 0;
    }
    if (argc == 2) {
      std::cout << ReadDirectorySetting("Trelvane", valueName, argv[1]);
      return 0;
    }
  } catch (const SettingsStoreError& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  std::cerr << "usage: directory_setting_probe DEFAULT | --write VALUE COUNT\n";
  return 2;
}
