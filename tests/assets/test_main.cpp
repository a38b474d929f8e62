// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of the shipped files need to know where the build put them, so this test keeps its
// own main: gtest takes its flags, the one argument left is the data folder.
#include <gtest/gtest.h>

#include <iostream>

#include "data_folder.h"

namespace klossa::assets {
namespace {
std::filesystem::path g_folder;
}  // namespace

const std::filesystem::path& DataFolder() {
  return g_folder;
}
void SetDataFolder(const std::filesystem::path& folder) {
  g_folder = folder;
}

}  // namespace klossa::assets

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::cerr << "usage: klossa_asset_tests [gtest flags] DATA_FOLDER\n";
    return 2;
  }
  klossa::assets::SetDataFolder(argv[1]);
  return RUN_ALL_TESTS();
}
